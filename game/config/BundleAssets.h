#pragma once
// The one place where the settings loaders take an asset out of a loaded content bundle. The
// bundle store builds on this module, so it installs itself here at start-up (SetBundleAssetLookup);
// until it does, the engine's loaded bundles are searched by name.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/assets/Asset.h"

namespace Quarlow::Projects::Ironhowl {

using BundleAssetLookup = std::function<std::shared_ptr<Engine::Asset>(std::string_view bundleKey, std::string_view assetName)>;
void SetBundleAssetLookup(BundleAssetLookup lookup);

// nullptr with a warning when the bundle is not loaded or does not hold that asset.
std::shared_ptr<Engine::Asset> LoadAssetFromBundleUntyped(std::string_view bundleName, std::string_view assetName);

void WarnNotOfType(std::string_view bundleName, std::string_view assetName);

// As above; also nullptr, with a warning, when the asset is not a T.
template <class T>
std::shared_ptr<T> LoadAssetFromBundle(std::string_view bundleName, std::string_view assetName) {
    std::shared_ptr<Engine::Asset> asset = LoadAssetFromBundleUntyped(bundleName, assetName);
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (asset && !typed) WarnNotOfType(bundleName, assetName);
    return typed;
}

}  // namespace Quarlow::Projects::Ironhowl
