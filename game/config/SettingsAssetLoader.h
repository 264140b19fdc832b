#pragma once
// The loader pattern: a settings asset class names its relative path, its load type and its
// bundle, and loads itself on request from the built-in resources or from a content bundle.
// The asset's name is the file name of the relative path without its extension
// ("Assets/GameSettings/AssetBundle/Assets.asset" → "Assets"). Nothing is cached here: every
// call looks the asset up again. Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Resources.h"
#include "game/config/BundleAssets.h"

namespace Quarlow::Utils {

// EditorAssets reads the editor's project folder, which exists only inside an editor.
enum class LoadType : int32_t { Resources = 0, AssetBundle = 1, EditorAssets = 2 };

}  // namespace Quarlow::Utils

namespace Quarlow::Projects::Ironhowl::SettingsAssetLoader {

std::string AssetNameOf(std::string_view relativePath);
// Logs that a class asked for editor assets, which the game cannot load.
void WarnEditorAssets(std::string_view relativePath);

template <class T>
std::shared_ptr<T> FromResources(std::string_view relativePath) {
    return Engine::Resources::Load<T>(AssetNameOf(relativePath));
}

template <class T>
std::shared_ptr<T> FromAssetBundle(std::string_view assetBundle, std::string_view relativePath) {
    return LoadAssetFromBundle<T>(assetBundle, AssetNameOf(relativePath));
}

template <class T>
std::shared_ptr<T> Load(Utils::LoadType loadType, std::string_view assetBundle, std::string_view relativePath) {
    switch (loadType) {
        case Utils::LoadType::Resources: return FromResources<T>(relativePath);
        case Utils::LoadType::AssetBundle: return FromAssetBundle<T>(assetBundle, relativePath);
        case Utils::LoadType::EditorAssets: break;
    }
    WarnEditorAssets(relativePath);
    return nullptr;
}

}  // namespace Quarlow::Projects::Ironhowl::SettingsAssetLoader
