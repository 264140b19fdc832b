/*
 * Runs the start-up and the scene changes as a chain of callbacks: bundles are loaded, missing
 * ones reported, the scene loaded and its onLoad set-up run. Start enters the chain at the
 * bundles, while LoadMenu, LoadGame and LoadOtherScene go through ChangeScene, which shows the
 * loading screen first. The steps are static, so they do not depend on this component outliving
 * its scene. They share sceneChangeTarget_, which holds back the bundle releases while a change is
 * under way.
 */
#include "game/boot/Initializer.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Scene.h"
#include "game/boot/BootHooks.h"
#include "game/boot/LOADING.h"
#include "game/config/Core.h"
#include "game/config/Gravik.h"
#include "game/content/AssetBundles.h"
#include "game/content/AssetBundlesMono.h"
#include "game/content/BundleSettings.h"
#include "game/menu/PrefKeys.h"
#include "game/menu/Saves.h"
#include "game/services/ToolsMainThread.h"

namespace Quarlow::Projects::Ironhowl {

namespace {
using Utils::AssetBundles;
using Utils::AssetBundlesMono;
using Utils::BundleSettings;

// The two ranges meet at 0.9 so that the bar does not jump between them: a scene half loaded
// stands at 0.9 + 0.5 * 0.1 = 0.95.
constexpr Engine::Vector2 kBundleRange{0.0f, 0.9f};
constexpr Engine::Vector2 kSceneRange{0.9f, 1.0f};
constexpr float kMenuInterstitialInterval = 60.0f;

void Fail(const std::string& message) {
    Engine::Debug::LogError(message);
    LOADING::ShowMessage(message);
}
}  // namespace

void Initializer::Start() {
    AssetBundlesMono::LogStart("Launching first scene...");
    // Checked before anything else, as the back end and the first-start settings below come from
    // Core.
    if (!Core::main()) {
        Fail("The game's settings could not be loaded. Reinstall the game.");
        return;
    }
    const auto& keys = BundleSettings();
    // This load does not pass through BeginSceneChange, so it notes no target that would hold back
    // the release at the end of InitializeMenu.
    LoadBundlesThen({keys.keyScenes(), keys.keyCars(), keys.keyExtentions(), keys.keyArenas()},
                    [] { LOADING::LoadScene("Menu", InitializeMenu, kSceneRange); });
    Tools::MainThread::Init();
    BootHooks::AdsManager.Initialize();
    Core::backend()->Initialize();
    Engine::Screen::SetSleepTimeout(Engine::Screen::NeverSleep);
    Engine::Application::SetRunInBackground(true);
    FirstStart();
}

void Initializer::FirstStart() {
    // The presence of the key is the mark, not its value: a stored 0 also counts as already
    // seeded.
    if (Engine::Prefs::HasKey(PrefKeys::Money)) return;
    const Gravik::Classes::Start* start = Gravik::start();
    // Leaving before Money is written means that the next start tries the seeding again.
    if (!start || !Core::project()) {
        Engine::Debug::LogWarning("First start not seeded: the start settings could not be loaded");
        return;
    }
    if (!Engine::Prefs::HasKey(PrefKeys::Quality)) Core::project()->QualitySet(start->quality());
    Engine::Prefs::SetInt(PrefKeys::Money, start->money());
    Saves::SelectedVehicleID().Set(0);
}

void Initializer::BeginSceneChange(std::string scene) {
    // The static makes the first change add the listener and later ones reuse it; adding one for
    // each change would pile them up.
    static const int listener = Engine::SceneManager::AddSceneLoadedListener([](Engine::Scene& loaded) {
        if (loaded.name() == sceneChangeTarget_) sceneChangeTarget_.clear();
    });
    (void)listener;
    // The latest change wins: if "Game" is requested while "Menu" is still loading, "Menu"
    // becoming active does not clear the target, as the names differ.
    sceneChangeTarget_ = std::move(scene);
}

void Initializer::ChangeScene(const std::string& scene, const std::string& logLine, std::vector<std::string> keys,
                              std::function<void()> onLoad) {
    // The scene may be given as a path, but the listener compares scene names, so the path is
    // reduced to its name first.
    BeginSceneChange(Engine::SceneManager::NameFromPath(scene));
    LOADING::Show([scene, logLine, keys = std::move(keys), onLoad = std::move(onLoad)] {
        AssetBundlesMono::LogStart(logLine);
        LoadBundlesThen(keys, [scene, onLoad] { LOADING::LoadScene(scene, onLoad, kSceneRange); });
    });
}

std::vector<std::string> Initializer::MatchBundles() {
    const auto& keys = BundleSettings();
    return {keys.keyCars(), keys.keyScenes(), keys.keyArenas(), keys.keyExtentions()};
}

// Asks for cars and scenes again because UnloadUnusedGameAssets released them for the match.
void Initializer::LoadMenu() {
    ChangeScene("Menu", "Loading menu...", {BundleSettings().keyCars(), BundleSettings().keyScenes()}, InitializeMenu);
}

void Initializer::LoadGame() { ChangeScene("Game", "Loading game...", MatchBundles(), InitializeGame); }

void Initializer::LoadOtherScene(const std::string& path) {
    ChangeScene(path, "Loading " + path + "...", MatchBundles(), [] {
        AssetBundlesMono::LogEnd();
        LOADING::Hide();
    });
}

void Initializer::InitializeMenu() {
    AssetBundlesMono::LogEnd();
    BootHooks::MESSAGE.Initialize();
    BootHooks::UIMenuManager.Initialize();
    BootHooks::ChangeItem.Initialize();
    // The message box, menu and showroom are set up before this, while the loading screen still
    // covers them.
    LOADING::Hide();
    BootHooks::AdsManager.ShowInterstitialRepeating("Menu", kMenuInterstitialInterval);
    BootHooks::Promo.Initialize();
    BootHooks::Promo.PromoBannerCheck();
    if (notFirstLoad) {
        BootHooks::AdsManager.ShowInterstitial();
        BootHooks::Promo.PromoBannerShowWithRate();
    }
    notFirstLoad = true;
    UnloadUnusedMenuAssets();
}

// Leaves the loading screen up: hiding it is left to the "Game" scene.
void Initializer::InitializeGame() {
    AssetBundlesMono::LogEnd();
    BootHooks::AdsManager.ShowInterstitial();
}

void Initializer::UnloadUnusedMenuAssets() {
    if (!sceneChangeTarget_.empty()) return;
    AssetBundles::UnloadBundle(BundleSettings().keyScenes(), false);
    GarbageCollectionInvoke();
}

void Initializer::UnloadUnusedGameAssets() {
    if (!sceneChangeTarget_.empty()) return;
    for (const std::string& key : {BundleSettings().keyCars(), BundleSettings().keyScenes(), BundleSettings().keyArenas()})
        AssetBundles::UnloadBundle(key, false);
    GarbageCollectionInvoke();
}

void Initializer::GarbageCollectionInvoke() { Engine::Resources::UnloadUnusedAssets(); }

void Initializer::LoadBundlesThen(std::vector<std::string> keys, std::function<void()> next) {
    // The callback takes its own copy of keys before the call below moves them away. Written
    // inside that call, the copy could come after the move, as C++ does not fix the order of
    // arguments.
    auto onComplete = [keys, next = std::move(next)] {
        if (!ReportMissingContent(keys)) next();
    };
    AssetBundles::LoadBundlesAsync(std::move(keys), false, [](float x) { LOADING::LoadingValue(x, kBundleRange); },
                                   std::move(onComplete));
}

// Judges success by the bundle table once the load has completed. Missing keys are joined with
// commas, so a and b give "a, b".
bool Initializer::ReportMissingContent(const std::vector<std::string>& keys) {
    if (Utils::IsVirtualBundles()) return false;  // no bundle files are used at all
    const Utils::BundleTable table = AssetBundles::bundles();
    std::string missing;
    for (const std::string& key : keys)
        if (!Utils::BundleTables::Loaded(table, key)) missing += (missing.empty() ? "" : ", ") + key;
    if (missing.empty()) return false;
    Fail("Content could not be loaded: " + missing + ". Reinstall the game.");
    return true;
}

}  // namespace Quarlow::Projects::Ironhowl
