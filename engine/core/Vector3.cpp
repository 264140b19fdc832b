/*
 * Implements stepping, angles, smoothing and printing for Vector3. SignedAngle builds on Angle,
 * and SmoothDamp forwards to the same template that Vector2 uses.
 */
#include "engine/core/Vector3.h"

#include "engine/core/SmoothDampVector.h"

#include <cstdio>
#include <ostream>

namespace Engine {

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float sqrDist = delta.sqrMagnitude();
    // From the origin to (0, 0, 10), a step of 3 gives (0, 0, 3), while a step of 12 returns
    // target itself.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // A near-zero product of lengths leaves no usable direction, so this returns before the
    // division.
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // The cross product is perpendicular to both vectors, and its side relative to axis decides
    // the sign: forward to right is +90 about up and -90 about down.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return detail::SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

std::string Vector3::ToString() const {
    char text[256];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", x, y, z);
    return text;
}

std::ostream& operator<<(std::ostream& out, const Vector3& v) {
    char text[256];
    // Nine significant digits let each float be read back unchanged.
    std::snprintf(text, sizeof text, "(%.9g, %.9g, %.9g)", v.x, v.y, v.z);
    return out << text;
}

}  // namespace Engine
