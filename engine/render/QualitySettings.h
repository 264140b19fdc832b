#pragma once
// Graphics quality levels, Unity-style. The renderer reads them every frame, so a change shows in
// the next frame.
//   Low (0):    no shadows, 1 pixel light (the rest lit per vertex), half the particles.
//   Medium (1): hard shadows to 40 m on one 1024 map, 4 pixel lights.
//   High (2):   soft shadows to 60 m on two 2048 cascades (the first to 12 m), 8 pixel lights,
//               every particle.
#include <string>
#include <vector>

namespace Engine {

enum class ShadowQuality { Disable, HardOnly, All };

class QualitySettings {
public:
    static constexpr int Low = 0, Medium = 1, High = 2;

    static int GetQualityLevel();
    // Clamped to the known levels. Every change here is cheap, so applyExpensiveChanges (kept for
    // call sites written against Unity) changes nothing.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static const std::vector<std::string>& names();

    static ShadowQuality shadows();
    // Texels on a side of the shadow map.
    static int shadowResolution();
    // Metres from the camera that shadows reach; they fade out over the last stretch.
    static float shadowDistance();
    // Shadow maps the view is split into along its depth (0 without shadows), each as many texels
    // as shadowResolution: the near one gets the most texels per metre.
    static int shadowCascades();
    // Where the first of two cascades ends, as a fraction of shadowDistance.
    static float shadowCascadeSplit();
    static int pixelLightCount();
    // Lights past the pixel lights that still light each object per vertex.
    static int vertexLightCount();
    // Multiplies particle emission and maximum counts.
    static float particleScale();
};

}  // namespace Engine
