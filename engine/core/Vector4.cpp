/*
 * Moves a vector toward a target by a limited step, and gives two text forms: one rounded to two
 * decimals, one with enough digits to recover each float.
 */
#include "engine/core/Vector4.h"

#include <cstdio>
#include <ostream>

namespace Engine {

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    const Vector4 delta = target - current;
    const float sqrDist = delta.sqrMagnitude();
    // The zero test keeps the division below from dividing by zero. A negative step skips the
    // second test, so the result moves away from target.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
}

std::string Vector4::ToString() const {
    char text[256];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f, %.2f)", x, y, z, w);
    return text;
}

std::ostream& operator<<(std::ostream& out, const Vector4& v) {
    char text[256];
    std::snprintf(text, sizeof text, "(%.9g, %.9g, %.9g, %.9g)", v.x, v.y, v.z, v.w);
    return out << text;
}

}  // namespace Engine
