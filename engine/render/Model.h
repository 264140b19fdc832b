#pragma once
// A glTF 2.0 model as an asset: ".glb", or ".gltf" with its buffers embedded as data URIs. It
// holds one Mesh per glTF mesh (one submesh per primitive), the materials by name and the node
// tree, all in the engine's frame (see GltfLoader.cpp for the conversion from glTF's).
//
//   auto bus = bundle->LoadAsset<Engine::Model>("assets/cars/models/bus.glb");
//   Engine::GameObject* car = bus->Instantiate(spawn->transform());
//
// Templates use single parts without instantiating the whole tree:
//   {"type": "MeshFilter",   "fields": {"model": "assets/cars/models/bus.glb", "meshName": "Body"}}
//   {"type": "MeshRenderer", "fields": {}}  // the materials of the filter's model mesh, per submesh
//   {"type": "MeshRenderer", "fields": {"model": "assets/cars/models/bus.glb", "materialNames": ["Paint", "Glass"]}}
//   {"type": "MeshCollider", "fields": {"model": "assets/cars/models/bus.glb", "meshName": "Body", "convex": true}}
// A part's name is a glTF mesh name, or the name of a node that shows a mesh.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {

class GameObject;
class Transform;

class Model final : public Asset {
public:
    struct Node {
        std::string name;
        Vector3 localPosition;
        Quaternion localRotation;
        Vector3 localScale = Vector3::one;
        int mesh = -1;              // index into meshes(); -1: an empty marker object
        std::vector<int> children;  // indices into nodes()
    };
    struct Part {
        std::shared_ptr<Mesh> mesh;
        std::vector<std::shared_ptr<Material>> materials;  // one per submesh
    };

    // Limits on one file, so a hostile one costs bounded memory and time.
    static constexpr size_t kMaxVerticesPerMesh = 1'000'000;
    static constexpr size_t kMaxVertices = 4'000'000;  // all meshes together
    static constexpr size_t kMaxIndices = 12'000'000;  // all meshes together
    static constexpr size_t kMaxNodes = 10'000;
    static constexpr int kMaxDepth = 64;
    static constexpr size_t kMaxMeshes = 4'096;
    static constexpr size_t kMaxPrimitivesPerMesh = 256;
    static constexpr size_t kMaxMaterials = 1'024;

    // A ".glb" or ".gltf" file; nullptr and one warning naming `source` when it is damaged, breaks
    // a limit or uses what this loader does not read (external files, sparse accessors, lines).
    // Builds CPU-side data only: may run on any thread.
    static std::shared_ptr<Model> Decode(std::span<const uint8_t> bytes, const std::string& source);

    Model(std::vector<Part> parts, std::vector<std::shared_ptr<Material>> materials, std::vector<Node> nodes,
          std::vector<int> rootNodes);

    const std::vector<Part>& parts() const { return parts_; }
    const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
    const std::vector<Node>& nodes() const { return nodes_; }
    // The nodes of the model's scene, in order.
    const std::vector<int>& rootNodes() const { return rootNodes_; }

    // By glTF mesh name, else by the name of a node that shows a mesh; empty: the first mesh.
    // nullptr when there is none.
    std::shared_ptr<Mesh> FindMesh(std::string_view name) const;
    std::shared_ptr<Material> FindMaterial(std::string_view name) const;
    const Node* FindNode(std::string_view name) const;
    // The submesh materials of one of this model's meshes; nullptr for a mesh of another model.
    const std::vector<std::shared_ptr<Material>>* MaterialsOf(const Mesh* mesh) const;

    // Creates the scene's node tree under parent (or at the world's root) in one World batch:
    // a MeshFilter and MeshRenderer on each node with a mesh, empty objects for the others. A
    // scene of one root node returns that node's object; several are grouped under an object
    // named after the model. nullptr when no Runtime is running.
    GameObject* Instantiate(Transform* parent = nullptr) const;

private:
    GameObject* InstantiateNode(int index, Transform* parent) const;

    std::vector<Part> parts_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<Node> nodes_;
    std::vector<int> rootNodes_;
};

}  // namespace Engine
