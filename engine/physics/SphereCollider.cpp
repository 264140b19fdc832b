/*
 * Keeps a sphere's centre and radius as given, unchecked, and hands both out through Shape().
 */
#include "engine/physics/SphereCollider.h"

namespace Engine {

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    // Comes after the store, so a Shape() call made from here already reads the new centre.
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = center_;
    shape.radius = radius_;
    return shape;
}

}  // namespace Engine
