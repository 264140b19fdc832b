#pragma once
// The boot component of the "Launcher" scene and the scene changes between "Menu" and "Game".
// When started in "Launcher" it loads the scenes, cars, extensions and arenas bundles behind the
// loading screen (the bar's first 90 %), starts the shared services, seeds a first start and
// then enters "Menu". A bundle that cannot be loaded stops the change with a message on the
// loading screen and in the log; the game keeps running.
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"

namespace Quarlow::Projects::Ironhowl {

class Initializer final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(Initializer)

    // Set once the menu has been entered; later entries (back from a match) show adverts.
    static inline bool notFirstLoad = false;

    // From the match's "menu" action.
    static void LoadMenu();
    // From the menu's start buttons and the match's restart.
    static void LoadGame();
    // A scene of the scenes bundle that no button leads to (the test scenes), by its bundle path,
    // with the content bundles a match needs; the loading screen fades out once it is active.
    static void LoadOtherScene(const std::string& path);
    // The onLoad of every load of "Menu" / "Game".
    static void InitializeMenu();
    static void InitializeGame();
    // Both releases are skipped while a scene change is under way: its scene and templates come
    // from those bundles, and the next scene's own set-up releases what it does not need.
    static void UnloadUnusedMenuAssets();
    // Called by the match when its start countdown begins; the extensions bundle stays loaded.
    static void UnloadUnusedGameAssets();
    // Drops the built-in resources nothing holds any more (the engine has no other collector).
    static void GarbageCollectionInvoke();
    // Seeds money, selected car and, unless stored, quality on a first start; nothing later.
    static void FirstStart();

    void Start() override;

private:
    // Loads keys behind the bar's first 90 %; then `next`, when every one of them is loaded.
    static void LoadBundlesThen(std::vector<std::string> keys, std::function<void()> next);
    // true when a bundle of keys is not loaded, after naming them on the loading screen and in
    // the log (an error).
    static bool ReportMissingContent(const std::vector<std::string>& keys);
    // Behind the loading screen: logLine, the bundles of keys, then the scene and onLoad.
    static void ChangeScene(const std::string& scene, const std::string& logLine, std::vector<std::string> keys,
                            std::function<void()> onLoad);
    // In the order a match loads them.
    static std::vector<std::string> MatchBundles();
    // Notes the scene a load is heading for until that scene is active.
    static void BeginSceneChange(std::string scene);
    static inline std::string sceneChangeTarget_;
};

}  // namespace Quarlow::Projects::Ironhowl
