#pragma once
// The depth maps of the shadow-casting directional light: one layer of an array texture per
// cascade (an array, not one wide atlas, keeps every map within OpenGL ES 3.0's 2048-texel
// guarantee), and the caster pass.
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

    // Draws each cascade's casters into its layer (resized to the frame's resolution and cascade
    // count). Leaves a framebuffer of the map bound; the caller binds its own target again.
    void Render(const ShadowFrame& shadow, const GlPrograms& programs, GlResources& resources);
    // Always a valid depth array texture (1×1 before the first shadow), so the lit shader's shadow
    // sampler never reads an incomplete texture.
    GLuint texture() const { return texture_; }

private:
    void Allocate(int size, int layers);

    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
    int size_ = 0;
    int layers_ = 0;
};

}  // namespace Engine
