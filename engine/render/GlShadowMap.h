#pragma once
// The depth map of the shadow-casting directional light: its texture and the caster pass.
#include <epoxy/gl.h>

#include "engine/render/FrameData.h"

namespace Engine {

class GlPrograms;
class GlResources;

class GlShadowMap {
public:
    GlShadowMap();
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // Draws the casters into the map (resized to the frame's resolution). Leaves the map's
    // framebuffer bound; the caller binds its own target again.
    void Render(const ShadowFrame& shadow, const GlPrograms& programs, GlResources& resources);
    // Always a valid depth texture (1×1 before the first shadow), so the lit shader's shadow
    // sampler never reads an incomplete texture.
    GLuint texture() const { return texture_; }

private:
    void Allocate(int size);

    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
    int size_ = 0;
};

}  // namespace Engine
