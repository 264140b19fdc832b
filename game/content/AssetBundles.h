#pragma once
// The content-bundle store: loads bundle files (one after another, with progress), keeps the
// loaded bundles by key, finds a named asset or scene in them and unloads them. LoadAsset is the
// one way the game takes content out of a bundle:
//
//   AssetBundles::LoadBundlesAsync({BundleSettings().keyCars(), BundleSettings().keyScenes()}, false,
//                                  [](float p) { bar(p); }, [] { startMatch(); });
//   auto bus = AssetBundles::LoadAsset<Engine::TemplateAsset>(BundleSettings().keyCars(), "Bus");
//
// The loading mode and bundle keys come from BundleSettings (the configuration's bundle block).
// In Virtual mode every operation is skipped with a warning (LoadAsset silently). Main thread only;
// the loads run as routines on AssetBundlesMono::main().
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "game/content/BundleLoading.h"
#include "game/content/BundleTable.h"

namespace Quarlow::Utils {

class AssetBundles {
public:
    // The loaded bundles by key; in Virtual mode a new empty table, with a warning.
    static BundleTable bundles();

    // Loads the keys in turn; onLoading gets 0..1 in equal shares per bundle. Already loaded
    // bundles count as done at once. A bundle that fails still completes, absent or empty.
    static void LoadBundlesAsync(std::vector<std::string> bundleList, bool encrypted, Progress onLoading = nullptr,
                                 Action onComplete = nullptr);
    static void LoadBundleAsync(const std::string& bundleKey, bool encrypted, Progress onLoading = nullptr,
                                Action onComplete = nullptr);
    // Synchronous; stores the result under the key even when it is empty (a failed load).
    static std::shared_ptr<Engine::AssetBundle> LoadBundle(const std::string& bundleKey);
    // unloadAssets: also destroy what was instantiated from the bundle.
    static void UnloadBundle(const std::string& bundleKey, bool unloadAssets);

    static std::string GetFullPath(const std::string& bundleKey, const std::string& subPath);
    // The asset named subPath (a short name or a path) as a T; nullptr with a warning when the
    // bundle is not loaded or lacks it.
    template <class T = Engine::Asset>
    static std::shared_ptr<T> LoadAsset(const std::string& bundleKey, const std::string& subPath);
    // The first scene path of the scenes bundle that contains sceneName (case-insensitively, as
    // bundle paths are lower case), else sceneName itself.
    static std::string LoadScenePath(const std::string& sceneName);

    // Build-time operations, done by the encryptor tool: in the game they only complete.
    static void EncryptBundles(const std::vector<std::string>& bundles, Action onComplete);
    static void EncryptBundle(const std::string& bundle, Action onComplete);

    // Feeds the cipher from the configuration's key text and key size; boot calls it once.
    static void ConfigureEncryption();

private:
    friend class AssetBundlesMono;
    static BundleTable& m_bundles();
    // The loaded bundle holding subPath; nullptr after the warning that says why (none in Virtual mode).
    static Engine::AssetBundle* BundleWithAsset(const std::string& bundleKey, const std::string& subPath);
};

template <class T>
std::shared_ptr<T> AssetBundles::LoadAsset(const std::string& bundleKey, const std::string& subPath) {
    Engine::AssetBundle* bundle = BundleWithAsset(bundleKey, subPath);
    return bundle ? bundle->LoadAsset<T>(GetFullPath(bundleKey, subPath)) : nullptr;
}

}  // namespace Quarlow::Utils
