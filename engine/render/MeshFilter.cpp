/*
 * Resolves a model part into the mesh an object shows, and splits off a private copy the first
 * time a caller asks for one it may change.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/BuiltinAssets.h"
#include "engine/render/Model.h"

namespace Engine {

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
    BindModelPart();
    if (mesh_ && !ownsMesh_) {
        mesh_ = std::make_shared<Mesh>(*mesh_);
        ownsMesh_ = true;
    }
    return mesh_;
}

void MeshFilter::BindModelPart() const {
    if (!model || (model.get() == boundModel_ && meshName == boundName_)) return;
    boundModel_ = model.get();
    boundName_ = meshName;
    mesh_ = model->FindMesh(meshName);
    // Rebinding replaces a private copy too, so edits made to it are gone.
    ownsMesh_ = false;
    if (!mesh_) {
        BuiltinAssets::ReportMissing("mesh", model->path() + "#" + meshName);
        mesh_ = Mesh::Missing(meshName);
    }
}

}  // namespace Engine
