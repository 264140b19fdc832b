#include "game/config/BundleAssets.h"

#include <string>

#include "engine/core/Log.h"

namespace Quarlow::Projects::Ironhowl {

std::shared_ptr<Engine::AssetBundle> FindLoadedBundle(std::string_view bundleName) {
    for (std::shared_ptr<Engine::AssetBundle>& bundle : Engine::AssetBundle::GetAllLoadedAssetBundles())
        if (bundle->name() == bundleName) return bundle;
    Engine::Debug::LogWarning("Bundle '" + std::string(bundleName) + "' is not loaded");
    return nullptr;
}

}  // namespace Quarlow::Projects::Ironhowl
