/*
 * Takes a run from a configured application to its first scene and gives its bundles back at the
 * end. A session calls these functions in the order they stand here, with the frames running
 * before ReleaseContent.
 */
#include "app/GameStart.h"

#include "app/GameTypes.h"
#include "app/ScreenshotKey.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Scene.h"
#include "game/boot/Boot.h"
#include "game/boot/Initializer.h"
#include "game/config/Core.h"
#include "game/content/ASSETBUNDLES.h"
#include "game/content/AssetBundles.h"
#include "game/content/BundleSettings.h"
#include "game/devtools/DevConsole.h"

namespace Quarlow::Projects::Ironhowl::App {

namespace {
constexpr const char* kFirstScene = "Launcher";
}  // namespace

bool PrepareGame() {
    DevConsole::Install();  // first: its log capture begins here
    ScreenshotKey::Install();
    RegisterGameTypes();
    // Reads the content path, so Application::Configure must have run by now.
    Engine::Resources::SetRoot(Engine::Application::streamingAssetsPath() / "resources");
    Utils::AssetBundles::ConfigureEncryption();
    return Boot::Install();
}

void ApplyQualityOption(const std::optional<int>& quality) {
    if (!quality) return;
    Initializer::FirstStart();
    // Without the settings object the option is dropped with a warning and the run goes on.
    if (const Core::Classes::Project* project = Core::project()) project->QualitySet(*quality);
    else Engine::Debug::LogWarning("--quality " + std::to_string(*quality) + " not applied: the game's settings are missing");
}

void LoadFirstScene() {
    // An unregistered scene is skipped quietly; the run then simply has no first scene.
    if (Engine::SceneManager::CanLoad(kFirstScene)) Engine::SceneManager::LoadScene(kFirstScene);
}

void ReleaseContent() {
    if (!Utils::IsVirtualBundles())
        for (const auto& [key, bundle] : Utils::AssetBundles::bundles()) Utils::AssetBundles::UnloadBundle(key, false);
    const Utils::BundleTable older = Utils::ASSETBUNDLES::Bundles();  // a copy: unloading erases entries
    for (const auto& [key, bundle] : older) Utils::ASSETBUNDLES::UnloadBundle(key, false);
}

}  // namespace Quarlow::Projects::Ironhowl::App
