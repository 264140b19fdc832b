#include "engine/render/ShadowCascadeFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace Engine {
namespace {

// The last tenth of the near cascade's half-width blends into the next, so no seam shows.
constexpr float kBlendBand = 0.1f;
// Texels that a receiver's filter taps and normal offset reach past the receiver.
constexpr float kFilterReachTexels = 4.0f;
// Receiver depth bias, in texels of the cascade; the caster pass's slope-scaled offset and the
// shader's normal offset do the rest, so contact shadows stay attached.
constexpr float kDepthBiasTexels = 0.5f;
// Receivers deeper than their slice's sphere (pits, the ground far below a ramp) still fall
// inside the map's depth range.
constexpr float kBelowSphere = 2.0f;

// The smallest sphere round the view's slice from depth n to f: its centre's depth on the view
// axis and its radius. tan2 is the squared tangent of the half-angle to a corner.
void SliceSphere(float n, float f, float tan2, float& depth, float& radius) {
    depth = std::min(f, 0.5f * (f + n) * (1.0f + tan2));
    radius = std::sqrt((f - depth) * (f - depth) + f * f * tan2);
}

// Up to the next eighth of an octave.
float QuantiseRadius(float radius) { return std::exp2(std::ceil(std::log2(std::max(radius, 1e-3f)) * 8.0f) / 8.0f); }

}  // namespace

void FitShadowCascades(const ShadowView& view, const Vector3& lightDirection, const ShadowFitSettings& settings,
                       ShadowFrame& shadow) {
    const float nearClip = std::max(view.nearClip, 1e-3f);
    const float farClip = std::max(std::min(view.farClip, settings.distance), nearClip * 2.0f);
    const float tanY = std::tan(view.fieldOfView * Mathf::Deg2Rad * 0.5f), tanX = tanY * view.aspect;
    const float tan2 = tanX * tanX + tanY * tanY;
    const Vector3 dir = lightDirection.normalized();
    const Quaternion lightRotation = Quaternion::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vector3::forward : Vector3::up);

    shadow.resolution = std::max(settings.resolution, 1);
    shadow.cascadeCount = std::clamp(settings.cascades, 1, kMaxShadowCascades);
    shadow.blendStart = shadow.cascadeCount > 1 ? 1.0f - kBlendBand : 1.0f;
    shadow.distance = farClip;
    const float split = std::clamp(settings.split, 0.05f, 0.95f) * farClip;
    for (int i = 0; i < shadow.cascadeCount; ++i) {
        const bool last = i == shadow.cascadeCount - 1;
        const float sliceNear = i == 0 ? nearClip : split, sliceFar = last ? farClip : split;
        float depth = 0.0f, radius = 0.0f;
        SliceSphere(sliceNear, sliceFar, tan2, depth, radius);
        radius = QuantiseRadius(radius);
        const Vector3 centre = view.cameraToWorld.MultiplyPoint3x4({0.0f, 0.0f, depth});

        const Matrix4x4 lightView = Matrix4x4::TRS(centre, lightRotation, Vector3::one).inverse();
        // Casters up to this far behind the sphere (towards the light) still cast into it.
        const float casterReach = radius * 2.0f + 50.0f, below = radius * kBelowSphere;
        Matrix4x4 projection = Matrix4x4::Ortho(-radius, radius, -radius, radius, -casterReach, below);
        // Slide the map in whole texels: the world origin lands on the same texel corner.
        const Vector4 origin = projection * lightView * Vector4(0.0f, 0.0f, 0.0f, 1.0f);
        const float half = static_cast<float>(shadow.resolution) * 0.5f;
        projection.m[12] += (std::round(origin.x * half) - origin.x * half) / half;
        projection.m[13] += (std::round(origin.y * half) - origin.y * half) / half;

        ShadowCascade& cascade = shadow.cascades[static_cast<size_t>(i)];
        cascade.lightViewProjection = projection * lightView;
        cascade.texelWorldSize = 2.0f * radius / static_cast<float>(shadow.resolution);
        const float depthBias = kDepthBiasTexels * cascade.texelWorldSize / (casterReach + below);
        cascade.sampling = Matrix4x4::Translate({0.5f, 0.5f, 0.5f - depthBias}) * Matrix4x4::Scale(Vector3::one * 0.5f) *
                           cascade.lightViewProjection;
    }
}

bool ShadowsOnlyInNearCascade(const ShadowFrame& shadow, const Bounds& box) {
    if (shadow.cascadeCount < 2) return false;
    const Bounds footprint = box.Transformed(shadow.cascades[0].lightViewProjection);
    const float limit = shadow.blendStart - kFilterReachTexels * 2.0f / static_cast<float>(shadow.resolution);
    const Vector3 lo = footprint.min(), hi = footprint.max();
    return lo.x >= -limit && hi.x <= limit && lo.y >= -limit && hi.y <= limit && hi.z <= 1.0f;
}

}  // namespace Engine
