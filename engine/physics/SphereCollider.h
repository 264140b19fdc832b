/*
 * A sphere collider whose setters announce each change, while Shape() gives the current values.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider final : public Collider {
public:
    const char* TypeName() const override { return "SphereCollider"; }
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    ColliderShape Shape() const override;

private:
    // A direct write to the fields from there bypasses ShapeChanged().
    friend class PhysicsTypes;
    Vector3 center_;
    // Gives a sphere 1 unit across by default, before any scale.
    float radius_ = 0.5f;
};

}  // namespace Engine
