/*
 * Gives a scene's bundle path with the file name in the caller's capitals.
 */
#include "game/boot/ScenePaths.h"

#include "engine/runtime/Scene.h"
#include "game/content/AssetBundles.h"
#include "game/content/BundleTable.h"

namespace Quarlow::Projects::Ironhowl {

std::string BundleScenePath(const std::string& name) {
    const std::string path = Utils::AssetBundles::LoadScenePath(name);
    const std::string stem = Engine::SceneManager::NameFromPath(path);
    // Only a difference in case is repaired; any other path is returned as found.
    if (path == name || Utils::BundleTables::ToLower(stem) != Utils::BundleTables::ToLower(name)) return path;
    const size_t start = path.rfind('/') + 1;  // npos + 1 = 0: no folder
    // For Menu, a/menu.x has start 2 and becomes a/Menu.x.
    return path.substr(0, start) + name + path.substr(start + stem.size());
}

}  // namespace Quarlow::Projects::Ironhowl
