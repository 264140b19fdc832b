#pragma once
// The one place where the settings loaders take an asset out of a loaded content bundle. It
// looks the bundle up among the engine's loaded bundles by name; the bundle store's
// AssetBundles::LoadAsset takes this over once it exists.
#include <memory>
#include <string_view>

#include "engine/assets/AssetBundle.h"

namespace Quarlow::Projects::Ironhowl {

// The loaded bundle of that name; nullptr, with a warning, when none is loaded.
std::shared_ptr<Engine::AssetBundle> FindLoadedBundle(std::string_view bundleName);

// nullptr with a warning when the bundle is not loaded or does not hold a T of that name.
template <class T>
std::shared_ptr<T> LoadAssetFromBundle(std::string_view bundleName, std::string_view assetName) {
    std::shared_ptr<Engine::AssetBundle> bundle = FindLoadedBundle(bundleName);
    return bundle ? bundle->LoadAsset<T>(assetName) : nullptr;
}

}  // namespace Quarlow::Projects::Ironhowl
