/*
 * Turns an arena model into its JSON template by way of a temporary tree of live engine objects.
 * ArenaTemplate instantiates the model, AddColliders gives its meshes collision, and ArenaManager
 * collects and settles the start positions. WriteTree then visits the tree, and its callback turns
 * the components found on each object into JSON. The order matters: the ground needs its colliders
 * before the starts drop onto it, and the tree must outlive the writing.
 */
#include "tools/templates/ArenaTemplate.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/World.h"
#include "game/match/ArenaManager.h"
#include "tools/templates/CollisionBoxes.h"
#include "tools/templates/ObjectJson.h"

namespace Templates {

namespace {

using Engine::GameObject;

// Copies the render mesh's vertices and triangle indices unchanged, so the collision surface is
// exactly the drawn one.
std::shared_ptr<Engine::CollisionMesh> CollisionMeshOf(const Engine::Mesh& mesh) {
    auto collision = std::make_shared<Engine::CollisionMesh>();
    collision->vertices = mesh.vertices();
    for (int index : mesh.triangles()) collision->indices.push_back(static_cast<uint32_t>(index));
    return collision;
}

// Walls and obstacles collide as boxes round their pieces; the ground, ramps and breakable pieces
// as their own triangles; the markings on the ground not at all.
// The boxes are slippery (of two touching surfaces the average friction applies), so a car pushed
// or backing into the wall slides along it instead of sticking there.
constexpr Engine::PhysicMaterial kSlippery{0.0f, 0.0f};

// rfind with position 0 tests for a prefix: "Obstacle_3" matches, "Old_Obstacle_3" does not.
bool CollidesAsBoxes(const std::string& name) { return name == "Walls" || name.rfind("Obstacle_", 0) == 0; }
bool Collides(const std::string& name) { return name != "Markings"; }

void AddColliders(GameObject& object) {
    // Copied before any holder is added, so the recursion at the end visits the model's own nodes
    // and not the new "Collider_n" children.
    const std::vector<Engine::Transform*> children = object.transform()->children();
    if (auto* filter = object.GetComponent<Engine::MeshFilter>(); filter && filter->sharedMesh() && Collides(object.name())) {
        if (CollidesAsBoxes(object.name())) {
            // Counts per object, so names repeat across the tree: "Walls" and "Obstacle_1" can
            // both have a "Collider_0".
            int n = 0;
            for (const CollisionBox& box : CollisionBoxes(*filter->sharedMesh())) {
                GameObject* holder = GameObject::Create("Collider_" + std::to_string(n++));
                holder->transform()->SetParent(object.transform(), false);
                holder->transform()->SetLocalPosition(box.center);
                holder->transform()->SetLocalRotation(box.rotation);
                auto* collider = holder->AddComponent<Engine::BoxCollider>();
                collider->SetSize(box.size);
                collider->SetMaterial(kSlippery);
            }
        } else {
            object.AddComponent<Engine::MeshCollider>()->SetSharedMesh(CollisionMeshOf(*filter->sharedMesh()));
        }
    }
    for (Engine::Transform* child : children) AddColliders(*child->gameObject());
}

}  // namespace

nlohmann::json ArenaTemplate(const Engine::Model& model, const std::string& modelPath, const CatalogEntry& entry) {
    GameObject* root = model.Instantiate();
    if (!root) throw std::runtime_error("no runtime to build the arena in");
    root->SetName(entry.name);
    AddColliders(*root);

    auto* arena = root->AddComponent<Quarlow::Projects::Ironhowl::ArenaManager>();
    // The first missing number ends the search: with Start_0, Start_1 and Start_3 in the model,
    // two positions are found.
    for (int i = 0;; ++i) {
        GameObject* start = FindByName(*root, "Start_" + std::to_string(i));
        if (!start) break;
        arena->positions.emplace_back(start);
    }
    if (static_cast<int>(arena->positions.size()) < kMinStartPositions)
        throw std::runtime_error("arena '" + entry.name + "': " + std::to_string(arena->positions.size()) +
                                 " start positions (Start_0, Start_1, ...), at least " + std::to_string(kMinStartPositions) + " needed");
    GameObject* centre = FindByName(*root, "MapCenter");
    if (!centre) throw std::runtime_error("arena '" + entry.name + "': the model has no node 'MapCenter'");
    arena->mapCenter = centre;
    arena->ArenaName = entry.name;
    // Must come before the ids and the tree are written, because it renames and moves the start
    // objects.
    arena->run();

    nlohmann::json positions = nlohmann::json::array();
    for (const auto& p : arena->positions) positions.push_back(IdOf(*p, *root));
    nlohmann::json doc = WriteTree(*root, [&](const GameObject& o, nlohmann::json& d) {
        auto& components = d["components"];
        if (&o == root)
            components.push_back(Component("ArenaManager", {{"positions", positions}, {"mapCenter", IdOf(*centre, *root)}, {"ArenaName", entry.name}}));
        // The mesh is looked up by the object's name, so a node and its mesh have to be named
        // alike in the model.
        if (o.GetComponent<Engine::MeshFilter>()) {
            components.push_back(Component("MeshFilter", {{"model", modelPath}, {"meshName", o.name()}}));
            components.push_back(Component("MeshRenderer"));
        }
        // Only a reference to the model's mesh is written; the triangles copied for the drop stay
        // out of the document.
        if (o.GetComponent<Engine::MeshCollider>())
            components.push_back(Component("MeshCollider", {{"model", modelPath}, {"meshName", o.name()}}));
        if (const auto* box = o.GetComponent<Engine::BoxCollider>())
            components.push_back(Component("BoxCollider", {{"size", ToJson(box->size())},
                                                           {"material", {{"friction", box->material().friction},
                                                                         {"bounciness", box->material().bounciness}}}}));
        if (o.name() == "Sun") components.push_back(Component("Light", {{"type", "Directional"}, {"shadows", "Soft"}, {"intensity", 1.0}}));
    });
    // The document holds plain values and ids, so nothing in it depends on the tree any more.
    Engine::Object::DestroyImmediate(root);
    return doc;
}

}  // namespace Templates
