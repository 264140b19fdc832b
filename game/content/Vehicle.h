#pragma once
// A car entry of the catalog. fileName names the car's template for the menu showroom, name its
// template for the match (and its display and analytics name); both are assets of the cars
// bundle. Ownership and the "new" badge come from the stored preferences on every query.
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "game/content/VehicleCategory.h"

namespace Quarlow::Projects::Ironhowl {

class Vehicle {
public:
    int ID() const { return id; }
    const std::string& FileName() const { return fileName; }
    const std::string& Name() const { return name; }
    VehicleCategory Category() const { return category; }
    int Price() const { return price; }
    // The list-cell picture (a PNG asset of the "extentions" bundle).
    const std::shared_ptr<Engine::Asset>& Sprite() const { return sprite; }
    bool _IsNew() const { return isNew; }

    // Flagged new and "new-car-selected-{id}" not 1.
    bool IsNew() const;
    // "opencar{id}" is 1.
    bool IsPurchased() const;
    // Marks the car owned; no money changes hands here.
    void Purchase() const;
    // Stores the id as the chosen car ("selectcar").
    void Select() const;
    // Marks the new car as seen.
    void SelectAsNewItem() const;
    // Deletes the ownership only; the seen mark stays.
    void RemovePurchase() const;
    void ResetNewCarSelection() const;

    int id = 0;
    std::string fileName;
    std::string name;
    VehicleCategory category = VehicleCategory::Classic;
    int price = 0;
    std::shared_ptr<Engine::Asset> sprite;
    bool isNew = false;
};

}  // namespace Quarlow::Projects::Ironhowl
