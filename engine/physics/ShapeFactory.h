#pragma once
// Internal: a collider's description → its Bullet shape, sized by its object's scale.
#include <LinearMath/btTransform.h>

#include "engine/physics/Collider.h"

namespace Engine::PhysicsDetail {

struct ColliderRecord;

// Fills record.shape (and the mesh copy a concave shape needs) and record.volume; returns the
// shape's offset in its object's frame (the centre, scaled). A concave mesh on a body that moves
// becomes its convex hull. False when the description gives nothing to collide with.
bool BuildShape(const ColliderShape& desc, const Vector3& scale, bool movable, ColliderRecord& record, btTransform& offset);

}  // namespace Engine::PhysicsDetail
