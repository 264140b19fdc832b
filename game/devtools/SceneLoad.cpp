#include "game/devtools/SceneLoad.h"

#include "engine/runtime/Scene.h"
#include "game/boot/Initializer.h"
#include "game/boot/LOADING.h"
#include "game/boot/ScenePaths.h"
#include "game/content/BundleTable.h"

namespace Quarlow::Projects::Ironhowl::DevTools {

std::string LoadSceneByName(const std::string& name) {
    using Utils::BundleTables::ToLower;
    if (!LOADING::main()) return "no loading screen to load '" + name + "' behind (the game is still starting)";
    // Only a scene the bundle holds under exactly that name: the name is never a path.
    const std::string path = BundleScenePath(name);
    if (name.empty() || path == name || ToLower(Engine::SceneManager::NameFromPath(path)) != ToLower(name))
        return "no scene '" + name + "' in the scenes bundle";
    Initializer::LoadOtherScene(path);
    return {};
}

}  // namespace Quarlow::Projects::Ironhowl::DevTools
