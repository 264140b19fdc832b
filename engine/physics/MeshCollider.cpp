#include "engine/physics/MeshCollider.h"

namespace Engine {

void MeshCollider::SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape shape;
    if (!mesh_ || mesh_->triangleCount() == 0) return shape;
    shape.kind = convex_ ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::ConcaveMesh;
    shape.mesh = mesh_;
    return shape;
}

}  // namespace Engine
