/*
 * Each setter stores its value unchecked and only then calls ShapeChanged, so a rebuild that reads
 * Shape gets the new value.
 */
#include "engine/physics/BoxCollider.h"

namespace Engine {

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = center_;
    shape.size = size_;
    return shape;
}

}  // namespace Engine
