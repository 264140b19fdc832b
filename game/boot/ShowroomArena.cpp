#include "game/boot/ShowroomArena.h"

#include "engine/core/Log.h"
#include "game/boot/CatalogTemplates.h"
#include "game/content/Assets.h"
#include "game/content/BundleSettings.h"
#include "game/menu/Saves.h"

namespace Quarlow::Projects::Ironhowl {

void ShowroomArena::Start() {
    const std::shared_ptr<const Assets> catalog = Assets::Instance();  // warns when it is missing
    if (!catalog) return;
    const int id = Saves::SelectedArenaID().Get();
    const Arena* arena = catalog->GetArenaByID(id);
    if (!arena) {
        Engine::Debug::LogWarning("Showroom: the catalog has no arena with id " + std::to_string(id));
        return;
    }
    if (!PlaceCatalogTemplate(Utils::BundleSettings().keyArenas(), arena->fileName, transform(), "arena")) return;
    for (auto& standIn : placeholders)
        if (standIn) standIn->SetActive(false);
}

}  // namespace Quarlow::Projects::Ironhowl
