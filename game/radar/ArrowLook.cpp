/*
 * Turns a car's heading into an arrow pose, and recolours or textures a marker through the mesh
 * renderer found in its object tree.
 */
#include "game/radar/ArrowLook.h"

#include "engine/render/MeshRenderer.h"

namespace Quarlow::Projects::Ironhowl::Radar {

float Yaw(const Engine::Transform& t) { return t.eulerAngles().y; }

// Euler(90, yaw, 0) with the tilt worked out once: one sine and cosine a call instead of three.
Engine::Quaternion FlatArrowRotation(float yaw) {
    static const Engine::Quaternion kLyingFlat = Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f);
    // The right-hand factor acts first: the arrow is laid flat, then turned about the world's up
    // axis. Swapped, the turn would be tilted too.
    return Engine::Quaternion::AngleAxis(yaw, Engine::Vector3::up) * kLyingFlat;
}

void Paint(Engine::GameObject* arrow, const Engine::Color& color) {
    // Null is accepted because the radar passes on the result of SpawnArrow, which is null without
    // a template.
    if (!arrow) return;
    if (auto* renderer = arrow->GetComponentInChildren<Engine::MeshRenderer>(true)) renderer->material()->color = color;
}

std::shared_ptr<Engine::Texture2D> GiveGreyTexture(Engine::GameObject& marker, float alpha) {
    constexpr int kSide = 512;
    auto texture = std::make_shared<Engine::Texture2D>(kSide, kSide, "MarkerGrey");
    texture->Fill({kMarkerGrey, kMarkerGrey, kMarkerGrey, alpha});
    texture->Apply();
    if (auto* renderer = marker.GetComponentInChildren<Engine::MeshRenderer>(true)) renderer->material()->mainTexture = texture;
    // Returned even when no renderer was found, so the caller can hold on to it.
    return texture;
}

}  // namespace Quarlow::Projects::Ironhowl::Radar
