#pragma once
// Fits the sun's shadow cascades to a perspective view. Each cascade's map is square round the
// smallest sphere holding its slice of the view, so it keeps its size and orientation however the
// camera turns, and it moves in whole texels, so shadow edges stay put while the camera moves. The
// sphere's radius goes up and down in steps of an eighth of an octave, so a field of view that
// widens with speed changes the texel size only now and then, not every frame.
#include "engine/core/Bounds.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/FrameData.h"

namespace Engine {

struct ShadowView {
    Matrix4x4 cameraToWorld;
    float fieldOfView = 60.0f;  // vertical, degrees
    float aspect = 1.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
};

struct ShadowFitSettings {
    int resolution = 2048;
    float distance = 60.0f;
    int cascades = 1;
    float split = 0.25f;  // end of the first of two cascades, as a fraction of the distance
};

// Fills the shadow's resolution, cascade count, matrices, texel sizes, blend start and distance;
// leaves its casters, light and strength alone.
void FitShadowCascades(const ShadowView& view, const Vector3& lightDirection, const ShadowFitSettings& settings,
                       ShadowFrame& shadow);

// True when every receiver the box can shadow reads the near cascade alone, so the further ones
// need not draw it: in the light's parallel projection a shadow stays inside its caster's outline.
bool ShadowsOnlyInNearCascade(const ShadowFrame& shadow, const Bounds& box);

}  // namespace Engine
