#include "engine/render/Frustum.h"

#include <cmath>

namespace Engine {

Frustum::Frustum(const Matrix4x4& m) {
    // Gribb and Hartmann: each plane is the last row plus or minus one of the others.
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    auto add = [](const Vector4& a, const Vector4& b, float s) {
        return Vector4{a.x + b.x * s, a.y + b.y * s, a.z + b.z * s, a.w + b.w * s};
    };
    planes_ = {add(r3, r0, 1), add(r3, r0, -1), add(r3, r1, 1), add(r3, r1, -1), add(r3, r2, 1), add(r3, r2, -1)};
}

bool Frustum::Intersects(const Bounds& box, bool ignoreNear) const {
    for (int i = 0; i < 6; ++i) {
        if (ignoreNear && i == Near) continue;
        const Vector4& p = planes_[i];
        // The box corner furthest along the plane normal.
        const float reach = std::fabs(p.x) * box.extents.x + std::fabs(p.y) * box.extents.y + std::fabs(p.z) * box.extents.z;
        if (p.x * box.center.x + p.y * box.center.y + p.z * box.center.z + p.w + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace Engine
