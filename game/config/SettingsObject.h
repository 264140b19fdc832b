#pragma once
// The settings asset that carries Settings, loaded from the built-in resources on request.
#include <memory>
#include <string_view>

#include "engine/assets/Asset.h"
#include "game/config/Settings.h"
#include "game/config/SettingsAssetLoader.h"

namespace Quarlow::Projects::Ironhowl {

class SettingsObject final : public Engine::Asset {
public:
    static constexpr std::string_view relativeFilePath = "Assets/GameSettings/Resources/Settings.asset";
    static constexpr Utils::LoadType loadType = Utils::LoadType::Resources;
    static constexpr std::string_view assetBundleName = "";

    // nullptr (with a warning) when the asset cannot be loaded.
    static std::shared_ptr<SettingsObject> Load();
    static std::shared_ptr<SettingsObject> Load(std::string_view relativePath);
    static std::shared_ptr<SettingsObject> LoadFromResources(std::string_view relativePath);
    static std::shared_ptr<SettingsObject> LoadFromAssetBundle(std::string_view assetBundle, std::string_view relativePath);

    const Settings& Instance() const { return instance; }

    Settings instance;
};

}  // namespace Quarlow::Projects::Ironhowl
