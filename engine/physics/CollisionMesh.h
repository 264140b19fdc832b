#pragma once
// Triangle data for mesh colliders, given by code (or a mesh importer): shared between colliders
// and never changed once handed over; give a collider a new mesh to change its shape.
#include <cstdint>
#include <vector>

#include "engine/core/Vector3.h"

namespace Engine {

struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;  // three per triangle

    size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace Engine
