/*
 * Reaches the catalog inside the loaded AssetsObject and answers queries by walking its lists from
 * the front, so the first match wins.
 */
#include "game/content/Assets.h"

#include <algorithm>

#include "game/content/AssetsObject.h"

namespace Quarlow::Projects::Ironhowl {

std::shared_ptr<const Assets> Assets::Instance() {
    std::shared_ptr<AssetsObject> object = AssetsObject::Load();
    // Shares the asset's ownership, so the catalog outlives an unloaded bundle while it is held.
    return object ? std::shared_ptr<const Assets>(object, &object->instance) : nullptr;
}

std::vector<VehicleCategory> Assets::Categories() const {
    std::vector<VehicleCategory> categories;
    // A category is added only when not yet listed, so cars of categories A, B, A give A, B.
    for (const Vehicle& vehicle : vehicles)
        if (std::find(categories.begin(), categories.end(), vehicle.category) == categories.end())
            categories.push_back(vehicle.category);
    return categories;
}

const Vehicle* Assets::GetVehicleByID(int id) const {
    // The result points into the list, so the caller must hold the pointer from Instance() for as
    // long as it uses the vehicle.
    auto it = std::find_if(vehicles.begin(), vehicles.end(), [id](const Vehicle& vehicle) { return vehicle.id == id; });
    return it == vehicles.end() ? nullptr : &*it;
}

const Arena* Assets::GetArenaByID(int id) const {
    auto it = std::find_if(arenas.begin(), arenas.end(), [id](const Arena& arena) { return arena.id == id; });
    return it == arenas.end() ? nullptr : &*it;
}

}  // namespace Quarlow::Projects::Ironhowl
