/*
 * Answers lookups by name in a loaded model and builds live objects from its node tree. Nodes
 * refer to parts and children by index, and Instantiate uses those indices unchecked, so the
 * vectors given to the constructor must agree with each other. Instantiated objects receive the
 * model's own mesh and material pointers as shared ones, so many copies of a model reuse the same
 * data.
 */
#include "engine/render/Model.h"

#include <algorithm>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace Engine {

Model::Model(std::vector<Part> parts, std::vector<std::shared_ptr<Material>> materials, std::vector<Node> nodes,
             std::vector<int> rootNodes)
    : parts_(std::move(parts)), materials_(std::move(materials)), nodes_(std::move(nodes)), rootNodes_(std::move(rootNodes)) {}

std::shared_ptr<Mesh> Model::FindMesh(std::string_view name) const {
    if (parts_.empty()) return nullptr;
    if (name.empty()) return parts_.front().mesh;
    for (const Part& part : parts_)
        if (part.mesh->name == name) return part.mesh;
    // Mesh names win over node names, so this loop runs only when no mesh matched: a node "Door"
    // with mesh 2 yields the mesh of parts_[2].
    for (const Node& node : nodes_)
        if (node.mesh >= 0 && node.name == name) return parts_[static_cast<size_t>(node.mesh)].mesh;
    return nullptr;
}

std::shared_ptr<Material> Model::FindMaterial(std::string_view name) const {
    auto it = std::find_if(materials_.begin(), materials_.end(), [&](const auto& m) { return m->name == name; });
    return it == materials_.end() ? nullptr : *it;
}

// The result points into nodes_, so it is good only while this model lives.
const Model::Node* Model::FindNode(std::string_view name) const {
    auto it = std::find_if(nodes_.begin(), nodes_.end(), [&](const Node& n) { return n.name == name; });
    return it == nodes_.end() ? nullptr : &*it;
}

const std::vector<std::shared_ptr<Material>>* Model::MaterialsOf(const Mesh* mesh) const {
    // Compares pointers, not names, so a private copy made by MeshFilter::mesh() finds no
    // materials here.
    auto it = std::find_if(parts_.begin(), parts_.end(), [&](const Part& p) { return p.mesh.get() == mesh; });
    return mesh && it != parts_.end() ? &it->materials : nullptr;
}

GameObject* Model::Instantiate(Transform* parent) const {
    World* world = World::Current();
    if (!world) return nullptr;
    world->BeginBatch();
    GameObject* root = nullptr;
    if (rootNodes_.size() == 1) {
        root = InstantiateNode(rootNodes_.front(), parent);
    } else {
        // A model without root nodes also takes this path and returns an object with no children.
        root = GameObject::Create(name());
        root->transform()->SetParent(parent, false);
        for (int node : rootNodes_) InstantiateNode(node, root->transform());
    }
    world->EndBatch();
    return root;
}

// Recursion is bounded by kMaxDepth, which the loader enforces.
GameObject* Model::InstantiateNode(int index, Transform* parent) const {
    const Node& node = nodes_[static_cast<size_t>(index)];
    GameObject* object = GameObject::Create(node.name);
    Transform* transform = object->transform();
    transform->SetParent(parent, false);
    transform->SetLocalPosition(node.localPosition);
    transform->SetLocalRotation(node.localRotation);
    transform->SetLocalScale(node.localScale);
    if (node.mesh >= 0) {
        const Part& part = parts_[static_cast<size_t>(node.mesh)];
        object->AddComponent<MeshFilter>()->SetSharedMesh(part.mesh);
        object->AddComponent<MeshRenderer>()->SetSharedMaterials(part.materials);
    }
    for (int child : node.children) InstantiateNode(child, transform);
    return object;
}

}  // namespace Engine
