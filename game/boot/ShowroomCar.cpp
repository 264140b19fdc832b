/*
 * Looks up the saved vehicle id in the catalog once, at start, and places that vehicle's template
 * on this object; a choice saved later is not picked up here.
 */
#include "game/boot/ShowroomCar.h"

#include "engine/core/Log.h"
#include "game/boot/CatalogTemplates.h"
#include "game/content/Assets.h"
#include "game/content/BundleSettings.h"
#include "game/menu/Saves.h"

namespace Quarlow::Projects::Ironhowl {

void ShowroomCar::Start() {
    const std::shared_ptr<const Assets> catalog = Assets::Instance();  // warns when it is missing
    if (!catalog) return;
    const int id = Saves::SelectedVehicleID().Get();
    const Vehicle* vehicle = catalog->GetVehicleByID(id);
    if (!vehicle) {
        Engine::Debug::LogWarning("Showroom: the catalog has no car with id " + std::to_string(id));
        return;
    }
    PlaceCatalogTemplate(Utils::BundleSettings().keyCars(), vehicle->fileName, transform(), "car");
}

}  // namespace Quarlow::Projects::Ironhowl
