#pragma once
// Holds the mesh that the MeshRenderer on the same object draws. sharedMesh may be shared by many
// objects (a car template's body); mesh() gives this object its own copy first, so denting one car
// leaves the others alone.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/runtime/Component.h"

namespace Engine {

class MeshFilter final : public Component {
public:
    const char* TypeName() const override { return "MeshFilter"; }

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh), ownsMesh_ = false; }
    // This object's own mesh (copied from the shared one on first use); null without a mesh.
    const std::shared_ptr<Mesh>& mesh();
    // Sets this object's own mesh.
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh), ownsMesh_ = true; }

private:
    std::shared_ptr<Mesh> mesh_;
    bool ownsMesh_ = false;
};

}  // namespace Engine
