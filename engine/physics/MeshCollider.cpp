/*
 * Lends a model's triangles to the simulation as a collision shape. Awake finds the named mesh and
 * passes it through a shared cache to SetSharedMesh; Shape later describes what is stored. Changes
 * to the mesh or convexity are followed by ShapeChanged.
 */
#include "engine/physics/MeshCollider.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/render/Model.h"

namespace Engine {
namespace {

// Every submesh's triangles, shared by all colliders of one model mesh while any of them lives.
std::shared_ptr<const CollisionMesh> CollisionMeshOf(const Mesh& mesh) {
    // Weak entries let the triangles be freed with their last user.
    static std::map<uint64_t, std::weak_ptr<const CollisionMesh>> cache;  // by Mesh::assetId; main thread
    // A missing key inserts an empty entry here; its lock fails, so the mesh is built below.
    if (auto cached = cache[mesh.assetId()].lock()) return cached;
    auto collision = std::make_shared<CollisionMesh>();
    collision->vertices = mesh.vertices();
    for (int sub = 0; sub < mesh.subMeshCount(); ++sub)
        for (int index : mesh.GetTriangles(sub)) collision->indices.push_back(static_cast<uint32_t>(index));
    // This also drops the empty entry just made by the lookup, so the real one must be stored
    // afterwards.
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    cache[mesh.assetId()] = collision;
    return collision;
}

}  // namespace

void MeshCollider::Awake() {
    if (!model) return;
    if (const std::shared_ptr<Mesh> mesh = model->FindMesh(meshName)) {
        SetSharedMesh(CollisionMeshOf(*mesh));
    } else {
        Debug::LogWarning("MeshCollider on '" + name() + "': model '" + model->path() + "' has no mesh '" + meshName +
                          "'; it collides with nothing");
    }
}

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
    // Without triangles the default-constructed shape is returned, carrying no mesh.
    if (!mesh_ || mesh_->triangleCount() == 0) return shape;
    shape.kind = convex_ ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::ConcaveMesh;
    shape.mesh = mesh_;
    return shape;
}

}  // namespace Engine
