#pragma once
// What the last frame cost, counted the same way by every backend.
namespace Engine {

struct RenderStats {
    int cameras = 0;
    // Every draw submitted: meshes, sky, particle batches, flares, shadow casters, blur.
    int drawCalls = 0;
    int triangles = 0;
    int shadowCasterDraws = 0;
    int visibleRenderers = 0;
    int culledRenderers = 0;  // outside a camera's view or layers
    int particles = 0;
    int lights = 0;
};

}  // namespace Engine
