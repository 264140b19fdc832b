/*
 * Guards the shared bundle table and decides, per call, whether real bundles are in use. In
 * Virtual mode the loading calls return early but still complete; otherwise the asynchronous ones
 * go to AssetBundlesMono, which writes its results back into m_bundles(), and LoadBundle fills the
 * table directly. Asset lookups go through BundleWithAsset, then GetFullPath, and scene lookups
 * through LoadScenePath, so both find only what was loaded before.
 */
#include "game/content/AssetBundles.h"

#include "engine/core/Log.h"
#include "game/content/AES.h"
#include "game/content/AssetBundlesMono.h"
#include "game/content/BundleSettings.h"

namespace Quarlow::Utils {

namespace {
void WarnVirtual(const std::string& what) { Engine::Debug::LogWarning("AssetBundlesType: Virtual. " + what); }
}  // namespace

BundleTable& AssetBundles::m_bundles() {
    static BundleTable table;
    return table;
}

// Returns a copy: adding or removing entries in it leaves the store unchanged, but its shared
// pointers keep the bundle objects alive.
BundleTable AssetBundles::bundles() {
    if (IsVirtualBundles()) {
        WarnVirtual("Real bundles is empty");
        return {};
    }
    return m_bundles();
}

void AssetBundles::LoadBundlesAsync(std::vector<std::string> bundleList, bool encrypted, Progress onLoading, Action onComplete) {
    if (IsVirtualBundles()) {
        WarnVirtual("LoadBundlesAsync skipped.");
        // Full progress and completion are still reported, so a caller that waits for them goes on
        // as after a real load.
        if (onLoading) onLoading(1.0f);
        if (onComplete) onComplete();
        return;
    }
    AssetBundlesMono::main()->LoadBundlesAsync(std::move(bundleList), encrypted, 0, std::move(onLoading), std::move(onComplete));
}

void AssetBundles::LoadBundleAsync(const std::string& bundleKey, bool encrypted, Progress onLoading, Action onComplete) {
    if (IsVirtualBundles()) {
        WarnVirtual("LoadBundleAsync skipped.");
        if (onLoading) onLoading(1.0f);
        if (onComplete) onComplete();
        return;
    }
    AssetBundlesMono::main()->LoadBundleAsync(bundleKey, encrypted, std::move(onLoading), std::move(onComplete));
}

std::shared_ptr<Engine::AssetBundle> AssetBundles::LoadBundle(const std::string& bundleKey) {
    if (IsVirtualBundles()) {
        WarnVirtual("LoadBundle return null.");
        return nullptr;
    }
    BundleTable& table = m_bundles();
    // Unlike ASSETBUNDLES::LoadBundle, a repeated call hands back the stored bundle. That may be
    // the null of an earlier failed load, which is not tried again while the entry exists.
    if (const auto it = table.find(bundleKey); it != table.end()) {
        Engine::Debug::Log("AssetBundle " + bundleKey + " has been already loaded.");
        return it->second;
    }
    return table[bundleKey] = Engine::AssetBundle::LoadFromFile(StreamingAssetsFile(bundleKey));
}

void AssetBundles::UnloadBundle(const std::string& bundleKey, bool unloadAssets) {
    if (IsVirtualBundles()) {
        WarnVirtual("UnloadBundle skipped.");
        return;
    }
    BundleTables::UnloadBundle(m_bundles(), bundleKey, unloadAssets);
}

std::string AssetBundles::GetFullPath(const std::string& bundleKey, const std::string& subPath) {
    return BundleTables::GetFullPath(m_bundles(), bundleKey, subPath);
}

// The pointer is borrowed from the table and must not be kept past an unload of the bundle.
Engine::AssetBundle* AssetBundles::BundleWithAsset(const std::string& bundleKey, const std::string& subPath) {
    if (IsVirtualBundles()) return nullptr;
    Engine::AssetBundle* bundle = BundleTables::LoadedOrWarn(m_bundles(), bundleKey);
    if (bundle && !bundle->Contains(subPath)) {
        Engine::Debug::LogWarning("AssetBundle " + bundleKey + " doesn't contain asset " + subPath + ".");
        return nullptr;
    }
    return bundle;
}

std::string AssetBundles::LoadScenePath(const std::string& sceneName) {
    if (IsVirtualBundles()) return sceneName;
    const Engine::AssetBundle* scenes = BundleTables::Loaded(m_bundles(), BundleSettings().keyScenes());
    // A bundle that is not loaded, or holds no streamed scenes, leaves the name as it is, so the
    // caller can still try it directly.
    if (!scenes || !scenes->isStreamedSceneAssetBundle()) return sceneName;
    // The match is a plain substring search and the first hit wins: "Menu" becomes "menu" and
    // finds "assets/scenes/menu.scene", but an earlier "assets/scenes/mainmenu.scene" would be
    // taken instead. Folder names count too, so a scene name should be distinctive.
    const std::string name = BundleTables::ToLower(sceneName);
    for (const std::string& path : scenes->GetAllScenePaths())
        if (path.find(name) != std::string::npos) return path;
    return sceneName;
}

void AssetBundles::EncryptBundles(const std::vector<std::string>&, Action onComplete) {
    if (onComplete) onComplete();
}

void AssetBundles::EncryptBundle(const std::string&, Action onComplete) {
    if (onComplete) onComplete();
}

void AssetBundles::ConfigureEncryption() {
    // Hands over two functions rather than two values, which leaves the moment of reading the
    // settings to the cipher.
    Cryptography::AES::Configure([] { return BundleSettings().key(); }, [] { return BundleSettings().keySize(); });
}

}  // namespace Quarlow::Utils
