#pragma once
// Holds the mesh that the MeshRenderer on the same object draws. sharedMesh may be shared by many
// objects (a car template's body); mesh() gives this object its own copy first, so denting one car
// leaves the others alone.
#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/runtime/Component.h"

namespace Engine {

class Model;

class MeshFilter final : public Component {
public:
    const char* TypeName() const override { return "MeshFilter"; }

    // A part of a model asset as the shared mesh: the mesh named meshName (see Model::FindMesh),
    // taken at Awake, or when the mesh is read after either field changed.
    std::shared_ptr<Model> model;
    std::string meshName;

    const std::shared_ptr<Mesh>& sharedMesh() const {
        BindModelPart();
        return mesh_;
    }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh), ownsMesh_ = false; }
    // This object's own mesh (copied from the shared one on first use); null without a mesh.
    const std::shared_ptr<Mesh>& mesh();
    // Sets this object's own mesh.
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh), ownsMesh_ = true; }

    void Awake() override { BindModelPart(); }

private:
    void BindModelPart() const;

    // Filled in from model and meshName by const readers, hence mutable.
    mutable std::shared_ptr<Mesh> mesh_;
    mutable bool ownsMesh_ = false;
    mutable const Model* boundModel_ = nullptr;
    mutable std::string boundName_;
};

}  // namespace Engine
