#pragma once
// A table of loaded bundles by key, and what both bundle stores (the static AssetBundles and the
// scene component ASSETBUNDLES) do with theirs alike: find a loaded bundle, find an asset's full
// path in it, unload it.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/assets/AssetBundle.h"

namespace Quarlow::Utils {

// An entry may hold nullptr (a file that failed to load): it counts as not loaded.
using BundleTable = std::unordered_map<std::string, std::shared_ptr<Engine::AssetBundle>>;

namespace BundleTables {

// The bundle under bundleKey, or nullptr when there is none or the entry is empty.
Engine::AssetBundle* Loaded(const BundleTable& table, const std::string& bundleKey);
// As Loaded, with the warning "AssetBundle <key> doesn't loaded." when there is none.
Engine::AssetBundle* LoadedOrWarn(const BundleTable& table, const std::string& bundleKey);

// The last of the bundle's asset names that matches subPath, in lower case: by containment when
// subPath has a '/', else by file name with or without extension. Empty when none matches or the
// bundle is not loaded.
std::string GetFullPath(const BundleTable& table, const std::string& bundleKey, const std::string& subPath);

// Unloads the bundle (when the entry is not empty) and removes the entry; an absent key does nothing.
void UnloadBundle(BundleTable& table, const std::string& bundleKey, bool unloadAssets);

// ASCII letters lower-cased, as the bundles store their paths.
std::string ToLower(std::string text);

}  // namespace BundleTables

}  // namespace Quarlow::Utils
