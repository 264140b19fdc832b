/*
 * Hands out the wheel's stored contact and works out the pose for drawing it.
 */
#include "engine/physics/WheelCollider.h"

#include <cmath>

#include "engine/runtime/Transform.h"

namespace Engine {

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    Transform* t = transform();
    Quaternion base = t->rotation();
    float scale = std::fabs(t->lossyScale().y);
    // With suspensionDistance 0.3 and compression_ 0.1 the wheel hangs 0.2 below its centre, times
    // scale; in the air it hangs the full 0.3.
    float drop = (suspensionDistance - (grounded_ ? compression_ : 0.0f)) * scale;
    position = t->TransformPoint(center) - base * Vector3::up * drop;
    rotation = base * Quaternion::AngleAxis(steerAngle, Vector3::up) * Quaternion::AngleAxis(spinAngle_, Vector3::right);
}

}  // namespace Engine
