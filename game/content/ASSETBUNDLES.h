#pragma once
// The older scene component of the bundle store: one instance, main, with its own table of bundles
// and its own bundle keys. When started it has the static store load the cars and scenes bundles
// and then opens the menu scene from the scenes bundle. Its loads run on AssetBundlesMono::main(),
// which outlives the scene this component belongs to.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Scene.h"
#include "game/content/BundleLoading.h"
#include "game/content/BundleTable.h"

namespace Quarlow::Utils {

class ASSETBUNDLES final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(ASSETBUNDLES)

    enum class LOADTYPE { STREAMING_ASSETS = 0, RESOURCES = 1 };

    // The loading screen (LOADING) lives in the boot module, which builds on this one, so boot
    // connects it here. Unconnected, Show calls postCall at once and LoadingValue does nothing, as
    // LOADING itself does without an instance.
    struct LoadingScreen {
        std::function<void(bool instant, Action postCall)> Show;
        Progress LoadingValue;
    };
    static inline LoadingScreen loadingScreen;

    LOADTYPE loadType = LOADTYPE::STREAMING_ASSETS;
    std::string bundleScenes = "scenes";
    std::string bundleCars = "cars";
    std::string bundleArenas = "arenas";
    std::string bundleExtentions = "extentions";

    static ASSETBUNDLES* main();
    // main's key fields; empty without an instance.
    static std::string KeyScenes();
    static std::string KeyCars();
    static std::string KeyArenas();
    static std::string KeyExtentions();
    static BundleTable& Bundles();
    // The bundle file names in the streaming-assets folder, sorted.
    static std::vector<std::string> Files();

    void PreInitialize();
    static void Initialize();
    // Loads [KeyCars, KeyArenas, KeyExtentions] in turn, logging each progress value in percent.
    static void LoadBundles(Action FinishCall, Progress progress);
    static void LoadBundleAsync(const std::string& bundleKey, Progress OnLoading, Action OnFinished);
    // nullptr, with a warning, when the key is already in the table.
    static std::shared_ptr<Engine::AssetBundle> LoadBundle(const std::string& bundleKey);
    static void UnloadBundle(const std::string& bundleKey, bool unloadAssets);
    static std::string GetFullPath(const std::string& bundleKey, const std::string& subPath);
    // No check that the bundle holds subPath: nullptr when nothing matches.
    template <class T = Engine::Asset>
    static std::shared_ptr<T> LoadAsset(const std::string& bundleKey, const std::string& subPath);

    // Makes the component and its fields known to scene content.
    static void RegisterType();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    static void LoadingProgress(float progress);
    // Registered while enabled, as the component always was; a load needs nothing from it.
    void OnSceneLoaded(Engine::Scene&) {}

    int sceneLoadedListener_ = 0;
};

template <class T>
std::shared_ptr<T> ASSETBUNDLES::LoadAsset(const std::string& bundleKey, const std::string& subPath) {
    Engine::AssetBundle* bundle = BundleTables::LoadedOrWarn(Bundles(), bundleKey);
    const std::string path = bundle ? GetFullPath(bundleKey, subPath) : std::string();
    return path.empty() ? nullptr : bundle->LoadAsset<T>(path);
}

}  // namespace Quarlow::Utils
