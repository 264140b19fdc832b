/*
 * Turns the listener's pose and a source's position into a gain and a pan direction, both blended
 * between 2D and 3D.
 */
#include "engine/audio/Spatial.h"

#include "engine/core/Mathf.h"

namespace Engine {
namespace {
constexpr float kTiny = 1e-4f;
}

float DistanceGain(float distance, float minDistance, float maxDistance) {
    if (minDistance <= 0.0f) return 0.0f;
    // With minDistance 2, a source at 5 gets 2 / 5 = 0.4. A maxDistance below minDistance is
    // raised to it.
    const float d = Mathf::Clamp(distance, minDistance, Mathf::Max(minDistance, maxDistance));
    return minDistance / d;
}

SpatialMix Spatialize(const ListenerPose& listener, const Vector3& sourcePosition, float spatialBlend,
                      float minDistance, float maxDistance) {
    const float blend = Mathf::Clamp01(spatialBlend);
    // Our axes are left-handed (+Z ahead); in the listener's frame that is OpenAL's -Z.
    const Vector3 local = Quaternion::Inverse(listener.rotation) * (sourcePosition - listener.position);
    const float distance = local.magnitude();
    const Vector3 toSource = distance > kTiny ? local / distance : Vector3::forward;
    Vector3 pan = Vector3::Lerp(Vector3::forward, toSource, blend);
    // Halfway blended, a source straight behind cancels out to a zero vector, which has no
    // direction; it is heard from ahead.
    pan = pan.magnitude() > kTiny ? pan.normalized() : Vector3::forward;
    return {Mathf::Lerp(1.0f, DistanceGain(distance, minDistance, maxDistance), blend), {pan.x, pan.y, -pan.z}};
}

}  // namespace Engine
