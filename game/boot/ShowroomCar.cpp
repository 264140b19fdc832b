#include "game/boot/ShowroomCar.h"

#include <utility>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "game/content/AssetBundles.h"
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
    const std::string& cars = Utils::BundleSettings().keyCars();
    // Looked up untyped, so that a name the cars bundle holds only as media so far (a model) is
    // one log line rather than a store warning.
    const std::shared_ptr<Engine::Asset> asset = Utils::AssetBundles::GetFullPath(cars, vehicle->fileName).empty()
                                                     ? nullptr
                                                     : Utils::AssetBundles::LoadAsset(cars, vehicle->fileName);
    if (const auto car = std::dynamic_pointer_cast<Engine::TemplateAsset>(asset)) {
        car->Instantiate(transform());
        return;
    }
    static bool told = false;
    if (!std::exchange(told, true))
        Engine::Debug::Log("Showroom: no car template '" + vehicle->fileName + "' in the " + cars +
                           " bundle yet; the stage shows the platform only");
}

}  // namespace Quarlow::Projects::Ironhowl
