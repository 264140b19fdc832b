/*
 * Sends asset requests through one replaceable lookup function, which at first searches the
 * engine's loaded bundles by name. The typed template in the header casts whatever the lookup
 * returns.
 */
#include "game/config/BundleAssets.h"

#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"

namespace Quarlow::Projects::Ironhowl {
namespace {

std::shared_ptr<Engine::Asset> FromEngineBundles(std::string_view bundleName, std::string_view assetName) {
    for (std::shared_ptr<Engine::AssetBundle>& bundle : Engine::AssetBundle::GetAllLoadedAssetBundles())
        if (bundle->name() == bundleName) return bundle->LoadAssetUntyped(assetName);
    Engine::Debug::LogWarning("Bundle '" + std::string(bundleName) + "' is not loaded");
    return nullptr;
}

BundleAssetLookup& Lookup() {
    // Built on first use, so it exists even when another file's static initialiser installs a
    // lookup.
    static BundleAssetLookup lookup = FromEngineBundles;
    return lookup;
}

}  // namespace

// An empty function restores the engine search, so the stored lookup can be called without a
// check.
void SetBundleAssetLookup(BundleAssetLookup lookup) { Lookup() = lookup ? std::move(lookup) : FromEngineBundles; }

std::shared_ptr<Engine::Asset> LoadAssetFromBundleUntyped(std::string_view bundleName, std::string_view assetName) {
    return Lookup()(bundleName, assetName);
}

void WarnNotOfType(std::string_view bundleName, std::string_view assetName) {
    Engine::Debug::LogWarning("AssetBundle " + std::string(bundleName) + ": asset " + std::string(assetName) +
                              " is not of the expected type.");
}

}  // namespace Quarlow::Projects::Ironhowl
