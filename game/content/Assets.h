#pragma once
// The content catalog: every car and arena in display order, and the wish-car placeholder.
// Ids equal list positions; the secret vehicle's id is in neither list. Authored content of the
// "extentions" bundle, read-only to the program.
#include <memory>
#include <vector>

#include "game/content/Arena.h"
#include "game/content/Vehicle.h"
#include "game/content/VehicleCategory.h"

namespace Quarlow::Projects::Ironhowl {

class Assets {
public:
    // The catalog of the "extentions" bundle, looked up again on every call; nullptr (with the
    // loader's warning) while the bundle is not loaded or lacks it.
    static std::shared_ptr<const Assets> Instance();

    const std::vector<Vehicle>& Vehicles() const { return vehicles; }
    const Vehicle& SecretVehicle() const { return secretVehicle; }
    const std::vector<Arena>& Arenas() const { return arenas; }

    // The distinct categories of the cars, in order of first appearance.
    std::vector<VehicleCategory> Categories() const;
    // The first car (or arena) with this id; nullptr when none has it. The secret vehicle is not
    // searched.
    const Vehicle* GetVehicleByID(int id) const;
    const Arena* GetArenaByID(int id) const;

    std::vector<Vehicle> vehicles;
    Vehicle secretVehicle;
    std::vector<Arena> arenas;
};

}  // namespace Quarlow::Projects::Ironhowl
