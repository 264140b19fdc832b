#include "engine/core/Bounds.h"

#include <cmath>

namespace Engine {

float Bounds::SqrDistance(const Vector3& p) const {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float d = std::fabs(p[i] - center[i]) - extents[i];
        if (d > 0.0f) sum += d * d;
    }
    return sum;
}

Bounds Bounds::Transformed(const Matrix4x4& m) const {
    // Arvo's method: the new half-size is |M| applied to the old one.
    Bounds out;
    out.center = m.MultiplyPoint3x4(center);
    for (int row = 0; row < 3; ++row)
        out.extents[row] = std::fabs(m(row, 0)) * extents.x + std::fabs(m(row, 1)) * extents.y +
                           std::fabs(m(row, 2)) * extents.z;
    return out;
}

}  // namespace Engine
