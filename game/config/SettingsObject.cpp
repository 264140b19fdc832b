/*
 * Connects the class's load constants to the shared loader templates. Load uses the fixed load
 * type, while the two LoadFrom methods choose their source themselves.
 */
#include "game/config/SettingsObject.h"

namespace Quarlow::Projects::Ironhowl {

std::shared_ptr<SettingsObject> SettingsObject::Load() { return Load(relativeFilePath); }

std::shared_ptr<SettingsObject> SettingsObject::Load(std::string_view relativePath) {
    // Only the path can vary here; the bundle name is passed along but is used only for
    // LoadType::AssetBundle.
    return SettingsAssetLoader::Load<SettingsObject>(loadType, assetBundleName, relativePath);
}

std::shared_ptr<SettingsObject> SettingsObject::LoadFromResources(std::string_view relativePath) {
    return SettingsAssetLoader::FromResources<SettingsObject>(relativePath);
}

std::shared_ptr<SettingsObject> SettingsObject::LoadFromAssetBundle(std::string_view assetBundle, std::string_view relativePath) {
    return SettingsAssetLoader::FromAssetBundle<SettingsObject>(assetBundle, relativePath);
}

}  // namespace Quarlow::Projects::Ironhowl
