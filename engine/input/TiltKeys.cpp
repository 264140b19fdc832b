/*
 * Steps the key-driven tilt toward a target set by two keys, which cancel out when both are held.
 */
#include "engine/input/TiltKeys.h"

#include "engine/core/Mathf.h"

namespace Engine {

float KeyTiltStep(float current, bool left, bool right, float dt) {
    const float target = ((right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f)) * kKeyTilt;
    return Mathf::MoveTowards(current, target, kKeyTiltRate * dt);
}

}  // namespace Engine
