#pragma once
// Turns the scene into per-camera frames for a backend: cameras in depth order, renderers (or
// their batches, RenderBatches.h) culled by layer and view, opaque draws sorted by material and
// mesh (fewer state changes), blended
// draws back to front, the most important lights per object, the sun's shadow cascades fitted to
// the view, camera-facing particle quads and lens-flare sprites. It counts what it submits, so both
// backends report the same statistics.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/FrameData.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderBatches.h"
#include "engine/render/RenderStats.h"

namespace Engine {

class RenderBackend;
class MeshRenderer;
class ParticleSystem;

class FrameBuilder {
public:
    explicit FrameBuilder(RenderBackend& backend) : backend_(backend) {}

    RenderStats RenderFrame();

private:
    struct LightSource {
        FrameLight light;
        LightRenderMode mode;
        float brightness;
        const Light* component;
    };

    void BuildCamera(const Camera& camera);
    void CollectLights();
    void CollectRenderers(const Camera& camera, const Frustum& frustum);
    void CollectRenderer(const MeshRenderer& renderer, const Camera& camera, const Frustum& frustum);
    void AddRendererDraws(const MeshRenderer& renderer, const Bounds& bounds, float viewDepth);
    void AddBatchDraws(const RenderBatches::Batch& batch, float viewDepth);
    void AddDraw(DrawItem& item, int subMesh, const Material& material);
    void PickLights(const Bounds& bounds, LightPick& pick) const;
    void FitShadow(const Camera& camera);
    void CollectParticles(const Camera& camera, const Frustum& frustum);
    void AddParticleQuads(const ParticleSystem& system, const Camera& camera);
    void CollectFlares(const Camera& camera);
    void Count(const DrawItem& item);

    RenderBackend& backend_;
    CameraFrame frame_;
    std::vector<LightSource> sources_;
    RenderBatches batches_;
    std::vector<uint32_t> order_;  // scratch for sorting particles
    RenderStats stats_;
    // Flare fade per flare and camera, kept while the flare is drawn.
    struct FlareFade {
        float value = 0.0f;
        int64_t lastFrame = 0;
    };
    std::unordered_map<uint64_t, FlareFade> flareFades_;
    int64_t frameNumber_ = 0;
};

}  // namespace Engine
