#include "engine/render/MeshFilter.h"

namespace Engine {

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
    if (mesh_ && !ownsMesh_) {
        mesh_ = std::make_shared<Mesh>(*mesh_);
        ownsMesh_ = true;
    }
    return mesh_;
}

}  // namespace Engine
