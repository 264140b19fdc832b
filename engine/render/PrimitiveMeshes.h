#pragma once
// Simple meshes made in code: boxes, flat grids and ellipsoids, centred on the origin, with normals
// and texture coordinates. For placeholders, tools, tests and quick scenes.
#include <memory>

#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"

namespace Engine {

class PrimitiveMeshes {
public:
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3::one);
    // A horizontal square facing up, side metres wide, cells × cells quads.
    static std::shared_ptr<Mesh> Plane(float side, int cells = 1);
    // rings × segments quads, single triangles at the poles: 2 × (rings − 1) × segments triangles.
    static std::shared_ptr<Mesh> Ellipsoid(const Vector3& radii, int rings, int segments);
};

}  // namespace Engine
