#pragma once
// Boxes that stand in for a static mesh in contact tests: one per connected piece of the mesh,
// turned about the vertical axis to fit the piece. A wall of stacked tyres and fence panels costs
// a car a few box tests instead of hundreds of triangles.
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"

namespace Templates {

struct CollisionBox {
    Engine::Vector3 center;         // in the mesh's space
    Engine::Quaternion rotation;    // about the vertical axis only
    Engine::Vector3 size;
};

std::vector<CollisionBox> CollisionBoxes(const Engine::Mesh& mesh);

}  // namespace Templates
