#pragma once
// A triangle-mesh collider. On static scenery a non-convex mesh collides as the exact triangle
// soup; on a rigid body (or with convex set) it collides as the convex hull of its vertices.
#include <string>

#include "engine/physics/Collider.h"

namespace Engine {

class Model;

class MeshCollider final : public Collider {
public:
    const char* TypeName() const override { return "MeshCollider"; }

    // A part of a model asset as the shared mesh: at Awake, the triangles of the mesh named
    // meshName (see Model::FindMesh).
    std::shared_ptr<Model> model;
    std::string meshName;

    const std::shared_ptr<const CollisionMesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool convex);
    ColliderShape Shape() const override;

private:
    void Awake() override;
    friend class PhysicsTypes;
    std::shared_ptr<const CollisionMesh> mesh_;
    bool convex_ = false;
};

}  // namespace Engine
