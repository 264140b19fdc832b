#pragma once
// The six planes of a view-projection matrix (OpenGL clip space), for culling boxes.
#include <array>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector4.h"
#include "engine/core/Bounds.h"

namespace Engine {

class Frustum {
public:
    enum Plane { Left, Right, Bottom, Top, Near, Far };

    explicit Frustum(const Matrix4x4& viewProjection);
    // False only when the box lies wholly outside one plane. ignoreNear: boxes behind the near
    // plane count (shadow casters between the light and the view).
    bool Intersects(const Bounds& box, bool ignoreNear = false) const;

private:
    std::array<Vector4, 6> planes_;  // inside: dot(plane.xyz, p) + plane.w >= 0
};

}  // namespace Engine
