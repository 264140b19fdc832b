/*
 * Describes a box by center and size for the collider base class; the getters hand out copies, so
 * changes go through the setters.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
public:
    const char* TypeName() const override { return "BoxCollider"; }
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);
    ColliderShape Shape() const override;

private:
    friend class PhysicsTypes;
    Vector3 center_;
    Vector3 size_ = Vector3::one;
};

}  // namespace Engine
