#pragma once
// A triangle-mesh collider. On static scenery a non-convex mesh collides as the exact triangle
// soup; on a rigid body (or with convex set) it collides as the convex hull of its vertices.
#include "engine/physics/Collider.h"

namespace Engine {

class MeshCollider final : public Collider {
public:
    const char* TypeName() const override { return "MeshCollider"; }
    const std::shared_ptr<const CollisionMesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool convex);
    ColliderShape Shape() const override;

private:
    std::shared_ptr<const CollisionMesh> mesh_;
    bool convex_ = false;
};

}  // namespace Engine
