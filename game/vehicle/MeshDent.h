#pragma once
// The car controller's built-in deformer: pushes the vertices of one mesh holder that lie within
// a range of a contact point, most at the point and not at all at the edge of the range.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/render/MeshFilter.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

struct DentSettings {
    float sqrRange = 0.0f;              // the range squared
    float maxMoveDelta = 0.0f;          // displacement at the contact point at full force
    float impactDirManipulator = 0.0f;  // 0: push away from the point, 1: towards the car's vertical axis
};

// The car whose meshes dent: its pose and its local scale (which the vertices are scaled by).
struct DentedCar {
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    Engine::Vector3 localScale{1.0f, 1.0f, 1.0f};
};

// The unit vector of Unity's Vector3.Slerp(from, to, t): the direction turned from `from` towards
// `to` on their great circle. Zero vectors are skipped (the other one's direction is taken); zero
// when both are zero.
Engine::Vector3 SlerpDirection(const Engine::Vector3& from, const Engine::Vector3& to, float t);

// Dents the holder's own mesh (copied from the shared one on the first dent, so other cars keep
// theirs) around origin by force (0..1). Reads the vertex array once and writes it back, with new
// bounds, only when a vertex moved; normals stay. Returns whether a vertex moved.
bool DentMesh(Engine::MeshFilter& holder, const DentedCar& car, const Engine::Vector3& origin, float force,
              const DentSettings& settings);

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
