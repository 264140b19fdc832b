#pragma once
// The settings asset that carries the catalog, loaded on request from the "extentions" bundle.
#include <memory>
#include <string_view>

#include "engine/assets/Asset.h"
#include "game/config/SettingsAssetLoader.h"
#include "game/content/Assets.h"

namespace Quarlow::Projects::Ironhowl {

class AssetsObject final : public Engine::Asset {
public:
    static constexpr std::string_view RelativePath = "Assets/GameSettings/AssetBundle/Assets.asset";
    static constexpr Utils::LoadType LoadType = Utils::LoadType::AssetBundle;
    static constexpr std::string_view AssetBundleName = "extentions";

    // nullptr (with a warning) when the asset cannot be loaded.
    static std::shared_ptr<AssetsObject> Load();
    static std::shared_ptr<AssetsObject> Load(std::string_view relativePath);
    static std::shared_ptr<AssetsObject> LoadFromResources(std::string_view relativePath);
    static std::shared_ptr<AssetsObject> LoadFromAssetBundle(std::string_view assetBundle, std::string_view relativePath);

    const Assets& Instance() const { return instance; }

    Assets instance;
};

}  // namespace Quarlow::Projects::Ironhowl
