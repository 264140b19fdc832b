/*
 * Builds the platform's mesh and material in code from size and color as they stand at Awake;
 * later changes to those fields do not reach them.
 */
#include "game/boot/ShowroomPlatform.h"

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/runtime/GameObject.h"

namespace Quarlow::Projects::Ironhowl {

void ShowroomPlatform::Awake() {
    gameObject()->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Box(size));
    // A material of its own keeps this colour off other objects.
    auto material = std::make_shared<Engine::Material>(Engine::ShaderKind::Lit, "Showroom platform");
    material->color = color;
    gameObject()->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
}

}  // namespace Quarlow::Projects::Ironhowl
