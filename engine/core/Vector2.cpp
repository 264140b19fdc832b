/*
 * Implements stepping, angles, smoothing and printing for Vector2. SignedAngle takes its size from
 * Angle and its sign from the 2D cross product, and SmoothDamp passes its arguments to the
 * template shared with Vector3.
 */
#include "engine/core/Vector2.h"

#include "engine/core/SmoothDampVector.h"

#include <cstdio>
#include <ostream>

namespace Engine {

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    const Vector2 delta = target - current;
    const float sqrDist = delta.sqrMagnitude();
    // Landing exactly on target prevents overshoot and avoids dividing by a zero distance. A
    // negative step skips the reach test and moves away from target.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the ratio slightly past 1, where acos would return NaN, hence the clamp.
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // From (1, 0) to (0, 1) the cross term is 1, so the result is +90; swapping the arguments
    // gives -90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return detail::SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

std::string Vector2::ToString() const {
    char text[256];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", x, y);
    return text;
}

std::ostream& operator<<(std::ostream& out, const Vector2& v) {
    char text[256];
    std::snprintf(text, sizeof text, "(%.9g, %.9g)", v.x, v.y);
    return out << text;
}

}  // namespace Engine
