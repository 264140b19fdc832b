#include "game/boot/CatalogTemplates.h"

#include <set>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "game/content/AssetBundles.h"

namespace Quarlow::Projects::Ironhowl {

Engine::GameObject* PlaceCatalogTemplate(const std::string& bundleKey, const std::string& fileName, Engine::Transform* parent,
                                         const char* kind) {
    // Looked up untyped, so that a name the bundle holds only as media so far (a model) is one
    // log line rather than a store warning.
    const std::shared_ptr<Engine::Asset> asset =
        Utils::AssetBundles::GetFullPath(bundleKey, fileName).empty() ? nullptr : Utils::AssetBundles::LoadAsset(bundleKey, fileName);
    if (const auto found = std::dynamic_pointer_cast<Engine::TemplateAsset>(asset)) return found->Instantiate(parent);
    static std::set<std::string> told;
    if (told.insert(kind).second)
        Engine::Debug::Log(std::string("Showroom: no ") + kind + " template '" + fileName + "' in the " + bundleKey + " bundle yet");
    return nullptr;
}

}  // namespace Quarlow::Projects::Ironhowl
