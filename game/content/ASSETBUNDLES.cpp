/*
 * Fills a bundle table of its own from the streaming-assets folder and leads the game to its menu
 * scene. PreInitialize goes through the loading screen to LoadBundles, which queues
 * LoadBundleAsync for one key after another; each load ends in LoadIntoTable, which stores the
 * bundle and then reports back. Start takes another path: it fills the table of AssetBundles, so
 * bundles loaded there are not found through Bundles() here. The key functions read the fields of
 * the instance that Awake recorded, so they need Awake to have run first.
 */
#include "game/content/ASSETBUNDLES.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/GameObject.h"
#include "game/content/AssetBundles.h"
#include "game/content/AssetBundlesMono.h"
#include "game/content/BundleSettings.h"

namespace Quarlow::Utils {

namespace {
Engine::Ref<ASSETBUNDLES>& Instance() {
    static Engine::Ref<ASSETBUNDLES> instance;
    return instance;
}

std::string KeyOfMain(std::string ASSETBUNDLES::*field) {
    ASSETBUNDLES* main = ASSETBUNDLES::main();
    return main ? main->*field : std::string();
}

// The caller's next step travels in postCall, so it has to run even with no screen connected;
// otherwise PreInitialize would stop here.
void Show(bool instant, Action postCall) {
    if (ASSETBUNDLES::loadingScreen.Show) ASSETBUNDLES::loadingScreen.Show(instant, std::move(postCall));
    else if (postCall) postCall();
}

void LoadingValue(float value) {
    if (ASSETBUNDLES::loadingScreen.LoadingValue) ASSETBUNDLES::loadingScreen.LoadingValue(value);
}

void WarnAlreadyLoaded(const std::string& bundleKey) {
    Engine::Debug::LogWarning("AssetBundle " + bundleKey + " has been already loaded.");
}

// The request, key and callbacks are taken by value because the routine outlives the call that
// started it; references would dangle after the first suspension.
Engine::Routine LoadIntoTable(std::shared_ptr<Engine::AssetBundleCreateRequest> request, std::string bundleKey,
                              Progress onLoading, Action onFinished) {
    co_await AwaitBundleRequest(request, std::move(onLoading));
    // emplace keeps an existing entry, so if two loads of one key overlap, the first to finish
    // stays in the table. The store comes before onFinished so that the callback can already find
    // the bundle.
    ASSETBUNDLES::Bundles().emplace(bundleKey, request->assetBundle);
    if (onFinished) onFinished();
}
}  // namespace

ASSETBUNDLES* ASSETBUNDLES::main() { return Instance().Get(); }

std::string ASSETBUNDLES::KeyScenes() { return KeyOfMain(&ASSETBUNDLES::bundleScenes); }
std::string ASSETBUNDLES::KeyCars() { return KeyOfMain(&ASSETBUNDLES::bundleCars); }
std::string ASSETBUNDLES::KeyArenas() { return KeyOfMain(&ASSETBUNDLES::bundleArenas); }
std::string ASSETBUNDLES::KeyExtentions() { return KeyOfMain(&ASSETBUNDLES::bundleExtentions); }

BundleTable& ASSETBUNDLES::Bundles() {
    static BundleTable table;
    return table;
}

std::vector<std::string> ASSETBUNDLES::Files() {
    std::vector<std::string> files;
    // With the error code, a folder that cannot be opened yields an empty list instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Engine::Application::streamingAssetsPath(), error))
        if (entry.is_regular_file(error)) files.push_back(entry.path().filename().string());
    // Directory iteration has no guaranteed order, so sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

void ASSETBUNDLES::Awake() {
    // The first instance to wake stays main. A later one destroys itself and returns before it can
    // take over the reference.
    if (Instance() && Instance().Get() != this) {
        Destroy(this);
        return;
    }
    Instance().Reset(this);
}

void ASSETBUNDLES::OnEnable() {
    // The listener captures this, so the id is kept for OnDisable to remove it before the
    // component can go away.
    sceneLoadedListener_ = Engine::SceneManager::AddSceneLoadedListener([this](Engine::Scene& scene) { OnSceneLoaded(scene); });
}

void ASSETBUNDLES::OnDisable() { Engine::SceneManager::RemoveSceneLoadedListener(sceneLoadedListener_); }

void ASSETBUNDLES::Start() {
    // The menu is opened from the completion callback because its scene path lies in the scenes
    // bundle, which comes last in the list.
    AssetBundles::LoadBundlesAsync({BundleSettings().keyCars(), BundleSettings().keyScenes()}, false, LoadingValue,
                                   [] { Engine::SceneManager::LoadSceneAsync("Assets/Scenes/Menu.scene"); });
}

void ASSETBUNDLES::PreInitialize() {
    // loadType is copied into the callback, which therefore needs nothing from this component if
    // the screen runs it later.
    Show(true, [loadType = loadType] {
        if (loadType != LOADTYPE::STREAMING_ASSETS) Initialize();
        else LoadBundles(Initialize, LoadingValue);
    });
}

void ASSETBUNDLES::Initialize() { Engine::SceneManager::LoadSceneAsync("Menu"); }

void ASSETBUNDLES::LoadBundles(Action FinishCall, Progress progress) {
    // The list order is the load order. FinishCall is handed to the queue, while each progress
    // value goes both to the caller, if there is one, and to the log.
    LoadBundleQueue({KeyCars(), KeyArenas(), KeyExtentions()}, 0, LoadBundleAsync,
                    [progress](float p) {
                        if (progress) progress(p);
                        LoadingProgress(p);
                    },
                    std::move(FinishCall));
}

// The cast drops the fraction: 0.456 becomes 45.6 and is logged as 45.
void ASSETBUNDLES::LoadingProgress(float progress) { Engine::Debug::Log(std::to_string(static_cast<int>(progress * 100))); }

void ASSETBUNDLES::LoadBundleAsync(const std::string& bundleKey, Progress OnLoading, Action OnFinished) {
    // Only the presence of the key counts, even if its entry holds no bundle. A load still under
    // way has no entry yet, so a second call for the same key starts another load. OnFinished runs
    // on this path too, since the queue relies on it to learn that the step is over.
    if (Bundles().contains(bundleKey)) {
        WarnAlreadyLoaded(bundleKey);
        if (OnFinished) OnFinished();
        return;
    }
    AssetBundlesMono::main()->StartRoutine(LoadIntoTable(Engine::AssetBundle::LoadFromFileAsync(StreamingAssetsFile(bundleKey)),
                                                         bundleKey, std::move(OnLoading), std::move(OnFinished)));
}

std::shared_ptr<Engine::AssetBundle> ASSETBUNDLES::LoadBundle(const std::string& bundleKey) {
    if (Bundles().contains(bundleKey)) {
        WarnAlreadyLoaded(bundleKey);
        return nullptr;
    }
    // The result is stored whatever it is, so after a failed load the key still counts as present
    // for the next call.
    return Bundles()[bundleKey] = Engine::AssetBundle::LoadFromFile(StreamingAssetsFile(bundleKey));
}

void ASSETBUNDLES::UnloadBundle(const std::string& bundleKey, bool unloadAssets) {
    BundleTables::UnloadBundle(Bundles(), bundleKey, unloadAssets);
}

std::string ASSETBUNDLES::GetFullPath(const std::string& bundleKey, const std::string& subPath) {
    return BundleTables::GetFullPath(Bundles(), bundleKey, subPath);
}

void ASSETBUNDLES::RegisterType() {
    using Engine::Registry;
    // The numbers repeat the values of the enum and must change together with them.
    Registry::Enum<LOADTYPE>("ASSETBUNDLES.LOADTYPE", {{"STREAMING_ASSETS", 0}, {"RESOURCES", 1}});
    Registry::Component<ASSETBUNDLES>()
        .Field("loadType", &ASSETBUNDLES::loadType)
        .Field("bundleScenes", &ASSETBUNDLES::bundleScenes)
        .Field("bundleCars", &ASSETBUNDLES::bundleCars)
        .Field("bundleArenas", &ASSETBUNDLES::bundleArenas)
        .Field("bundleExtentions", &ASSETBUNDLES::bundleExtentions);
}

}  // namespace Quarlow::Utils
