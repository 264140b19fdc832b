#pragma once
// Draws the mesh of the MeshFilter on the same object, submesh i with material i (the last
// material repeats for extra submeshes). Without a mesh it draws a magenta checker box so the
// hole shows. sharedMaterials may be shared by many renderers; material()/materials() give this
// renderer its own copies first.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/render/Material.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace Engine {

class MeshFilter;
class Mesh;
class MaterialAsset;
class Model;

enum class ShadowCastingMode { Off, On };

class MeshRenderer final : public Component {
public:
    const char* TypeName() const override { return "MeshRenderer"; }

    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    // Materials from content, made the shared materials at Awake; the first that is set wins:
    // material documents ("materials" in templates), the materials of `model` named by
    // materialNames, or the submesh materials of the model mesh the MeshFilter shows (of `model`,
    // else of the filter's own model, when no materials are set yet).
    std::vector<std::shared_ptr<MaterialAsset>> materialAssets;
    std::shared_ptr<Model> model;
    std::vector<std::string> materialNames;

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
    void SetSharedMaterial(std::shared_ptr<Material> material) { SetSharedMaterials({std::move(material)}); }
    // This renderer's own first material / all materials, copied from the shared ones on first use.
    const std::shared_ptr<Material>& material();
    const std::vector<std::shared_ptr<Material>>& materials();

    // The mesh's box in world space (the placeholder box's without a mesh).
    Bounds bounds() const;

    // Runs whenever the mesh is about to be read (bounds, culling, drawing): a component that
    // rebuilds the mesh often can do it here, so frames that draw nothing build nothing.
    std::function<void()> willReadMesh;

    // For the renderer: the mesh to draw (null: none set) and the model matrix, cached per
    // transform version.
    const Mesh* DrawnMesh() const;
    const Matrix4x4& LocalToWorld() const;

    static const std::vector<MeshRenderer*>& All();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OwnMaterial(size_t index);

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> ownsMaterial_;
    mutable Ref<MeshFilter> filter_;
    mutable Matrix4x4 localToWorld_;
    mutable uint64_t matrixVersion_ = ~0ull;
};

}  // namespace Engine
