/*
 * Loads an arena and a car by name, builds the arena, then places the car at the chosen start
 * position.
 */
#include "game/vehicle/TestDriveSetup.h"

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "game/content/AssetBundles.h"
#include "game/content/BundleSettings.h"
#include "game/match/ArenaManager.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

void TestDriveSetup::Awake() {
    using Quarlow::Utils::AssetBundles;
    const auto& keys = Quarlow::Utils::BundleSettings();
    const auto arenaTemplate = AssetBundles::LoadAsset<Engine::TemplateAsset>(keys.keyArenas(), arena);
    const auto carTemplate = AssetBundles::LoadAsset<Engine::TemplateAsset>(keys.keyCars(), car);
    // Both templates are checked before either is built, so a missing car does not leave an arena
    // standing alone.
    if (!arenaTemplate || !carTemplate) return;  // the store has warned
    Engine::GameObject* arenaRoot = arenaTemplate->Instantiate();
    const auto* manager = arenaRoot->GetComponent<ArenaManager>();
    // The index is tested for being negative before it is cast to an unsigned size. On failure the
    // arena stays in the scene without a car.
    if (!manager || startPosition < 0 || startPosition >= static_cast<int>(manager->positions.size()) ||
        !manager->positions[static_cast<size_t>(startPosition)]) {
        Engine::Debug::LogWarning("TestDriveSetup: arena '" + arena + "' has no start position " + std::to_string(startPosition));
        return;
    }
    const Engine::Transform* start = manager->positions[static_cast<size_t>(startPosition)]->transform();
    // Spawns the car 0.2 above the start point, turned the way the point faces.
    carTemplate->Instantiate(start->position() + Engine::Vector3(0, 0.2f, 0), start->rotation());
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
