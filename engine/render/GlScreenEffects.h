#pragma once
// The passes around the scene's meshes: the procedural sky behind it, lens flares over it (their
// visibility comes from occlusion queries read a frame later, so the GPU never stalls) and the
// motion-blur blend with each camera's previous image.
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/FrameData.h"
#include "engine/render/GlQuadStream.h"

namespace Engine {

class GlPrograms;
class GlResources;

class GlScreenEffects {
public:
    GlScreenEffects(const GlPrograms& programs, GlResources& resources, bool gles);
    ~GlScreenEffects();
    GlScreenEffects(const GlScreenEffects&) = delete;
    GlScreenEffects& operator=(const GlScreenEffects&) = delete;

    void DrawSky(const CameraFrame& frame);
    void DrawFlares(const CameraFrame& frame);
    // Blends the camera's previous image over its viewport, then keeps the result for next time.
    void ApplyMotionBlur(const CameraFrame& frame);
    // Frees the queries and histories that were not used this frame.
    void EndFrame();

    bool FlareVisible(uint64_t flareId) const;

private:
    struct Query {
        GLuint id = 0;
        bool pending = false;
        bool visible = true;
        int64_t lastFrame = 0;
    };
    struct History {
        GLuint texture = 0;
        int width = 0, height = 0;
        bool valid = false;
        int64_t lastFrame = 0;
    };
    void DrawOverlay(const std::vector<ParticleVertex>& quads, const Texture& texture);

    const GlPrograms& programs_;
    GlResources& resources_;
    GLuint emptyVao_ = 0;
    GlQuadStream overlay_;
    std::vector<ParticleVertex> scratch_;
    std::unordered_map<uint64_t, Query> queries_;
    std::unordered_map<uint64_t, History> histories_;
    int64_t frame_ = 1;
};

}  // namespace Engine
