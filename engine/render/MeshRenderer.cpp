/*
 * Picks the materials for a mesh at Awake, hands them out shared or as private copies, and answers
 * which mesh to draw and where it stands. Enabled renderers sit in one registry, which All()
 * exposes. Materials and their ownership flags are two arrays of equal length, replaced together
 * by SetSharedMaterials, so a slot is copied at most once until the next replacement. The mesh is
 * not kept here: it is asked of the MeshFilter at each read.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/BuiltinAssets.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Model.h"
#include "engine/render/RenderAssets.h"
#include "engine/runtime/GameObject.h"

namespace Engine {
namespace {
ComponentRegistry<MeshRenderer>& Renderers() {
    static ComponentRegistry<MeshRenderer> registry;
    return registry;
}
}  // namespace

void MeshRenderer::Awake() {
    if (!materialAssets.empty()) {
        std::vector<std::shared_ptr<Material>> materials;
        for (const auto& asset : materialAssets) materials.push_back(MaterialAsset::Prepared(asset));
        SetSharedMaterials(std::move(materials));
        return;
    }
    const MeshFilter* filter = gameObject()->GetComponent<MeshFilter>();
    // The filter's model is a fallback only while no materials are set, so ones assigned from code
    // before Awake survive it.
    const Model* source = model ? model.get() : filter && materials_.empty() ? filter->model.get() : nullptr;
    if (!source) return;
    if (!materialNames.empty()) {
        std::vector<std::shared_ptr<Material>> materials;
        for (const std::string& name : materialNames) {
            materials.push_back(source->FindMaterial(name));
            // A name that is not found leaves a null entry, which keeps the later materials on
            // their submesh index.
            if (!materials.back()) BuiltinAssets::ReportMissing("material", source->path() + "#" + name);
        }
        SetSharedMaterials(std::move(materials));
    } else if (const auto* materials = filter ? source->MaterialsOf(filter->sharedMesh().get()) : nullptr) {
        SetSharedMaterials(*materials);
    }
}

void MeshRenderer::OnEnable() { Renderers().Add(this); }
void MeshRenderer::OnDisable() { Renderers().Remove(this); }
const std::vector<MeshRenderer*>& MeshRenderer::All() { return Renderers().items(); }

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownsMaterial_.assign(materials_.size(), false);
}

void MeshRenderer::OwnMaterial(size_t index) {
    if (ownsMaterial_[index] || !materials_[index]) return;
    materials_[index] = std::make_shared<Material>(*materials_[index]);
    materials_[index]->name += " (Instance)";
    ownsMaterial_[index] = true;
}

const std::shared_ptr<Material>& MeshRenderer::material() {
    if (materials_.empty()) SetSharedMaterials({std::make_shared<Material>()});
    OwnMaterial(0);
    return materials_.front();
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) OwnMaterial(i);
    return materials_;
}

const Mesh* MeshRenderer::DrawnMesh() const {
    // The hook runs before the filter's mesh is fetched, so a mesh it rebuilds or assigns is the
    // one returned.
    if (willReadMesh) willReadMesh();
    if (!filter_) filter_.Reset(gameObject()->GetComponent<MeshFilter>());
    return filter_ ? filter_->sharedMesh().get() : nullptr;
}

const Matrix4x4& MeshRenderer::LocalToWorld() const {
    if (const uint64_t version = transform()->version(); version != matrixVersion_) {
        localToWorld_ = transform()->localToWorldMatrix();
        matrixVersion_ = version;
    }
    return localToWorld_;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* mesh = DrawnMesh();
    const Bounds& local = mesh && !mesh->isMissing() ? mesh->bounds() : BuiltinAssets::PlaceholderBox().bounds();
    return local.Transformed(LocalToWorld());
}

}  // namespace Engine
