/*
 * Sends the catalog loads to SettingsAssetLoader with AssetsObject as the wanted type. Load
 * without arguments supplies the class's own path and hands over to the path overload, which adds
 * the class's load type and bundle name.
 */
#include "game/content/AssetsObject.h"

namespace Quarlow::Projects::Ironhowl {

std::shared_ptr<AssetsObject> AssetsObject::Load() { return Load(RelativePath); }

std::shared_ptr<AssetsObject> AssetsObject::Load(std::string_view relativePath) {
    return SettingsAssetLoader::Load<AssetsObject>(LoadType, AssetBundleName, relativePath);
}

std::shared_ptr<AssetsObject> AssetsObject::LoadFromResources(std::string_view relativePath) {
    return SettingsAssetLoader::FromResources<AssetsObject>(relativePath);
}

std::shared_ptr<AssetsObject> AssetsObject::LoadFromAssetBundle(std::string_view assetBundle, std::string_view relativePath) {
    return SettingsAssetLoader::FromAssetBundle<AssetsObject>(assetBundle, relativePath);
}

}  // namespace Quarlow::Projects::Ironhowl
