#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A cylinder with hemispherical ends; height is end to end (at least twice the radius).
class CapsuleCollider final : public Collider {
public:
    const char* TypeName() const override { return "CapsuleCollider"; }
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    // Axis of the capsule in local space: 0 X, 1 Y, 2 Z.
    int direction() const { return direction_; }
    void SetDirection(int direction);
    ColliderShape Shape() const override;

private:
    friend class PhysicsTypes;
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace Engine
