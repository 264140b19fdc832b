#pragma once
// Base of every collider. A collider belongs to the nearest Rigidbody on its object or above it
// (its shape joins that body's compound shape); without one it is static scenery. Triggers never
// push anything: they only report OnTriggerEnter. Enabling, disabling, reparenting or changing
// the shape re-attaches or rebuilds it before the next physics step or query.
#include <memory>

#include "engine/core/Vector3.h"
#include "engine/core/Bounds.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/runtime/Component.h"

namespace Engine {

class Rigidbody;
namespace PhysicsDetail {
class Simulation;
struct ColliderRecord;
}  // namespace PhysicsDetail

// Surface response; of two touching colliders the average friction and the larger bounciness win.
struct PhysicMaterial {
    float friction = 0.6f;
    float bounciness = 0.0f;
};

// What a collider looks like, in its object's local space (before the object's scale).
struct ColliderShape {
    enum class Kind { None, Box, Sphere, Capsule, ConvexMesh, ConcaveMesh };
    Kind kind = Kind::None;
    Vector3 center;
    Vector3 size;          // box
    float radius = 0.0f;   // sphere, capsule
    float height = 0.0f;   // capsule, end to end
    int direction = 1;     // capsule axis: 0 X, 1 Y, 2 Z
    std::shared_ptr<const CollisionMesh> mesh;
};

class Collider : public Component {
public:
    const char* TypeName() const override { return "Collider"; }

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    const PhysicMaterial& material() const { return material_; }
    void SetMaterial(const PhysicMaterial& material);

    // The body this collider moves with; nullptr for static scenery.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider (a point at its object before the first step).
    Bounds bounds() const;

    virtual ColliderShape Shape() const = 0;

protected:
    // Subclasses call this when a field that shapes the collider changed.
    void ShapeChanged();

private:
    void OnEnable() final;
    void OnDisable() final;
    friend class PhysicsDetail::Simulation;
    friend class PhysicsTypes;
    bool isTrigger_ = false;
    PhysicMaterial material_;
    PhysicsDetail::ColliderRecord* record_ = nullptr;
};

}  // namespace Engine
