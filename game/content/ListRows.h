/*
 * Pairs a private copy of a catalog item, or a category's description, with a selection flag from
 * a shared base. The flag lives only in the row: setting it does not store the player's chosen car
 * or arena.
 */
#pragma once
// The rows of the menu's car, arena and category lists: an item and whether its row is selected.
#include <string>
#include <utility>

#include "game/content/Arena.h"
#include "game/content/Vehicle.h"
#include "game/content/VehicleCategory.h"

namespace Quarlow::Projects::Ironhowl {

class SelectableRow {
public:
    bool IsSelected() const { return isSelected_; }
    void Select(bool selected) { isSelected_ = selected; }

private:
    // A new row starts unselected.
    bool isSelected_ = false;
};

class CarData : public SelectableRow {
public:
    // Inside this class the plain name Vehicle means the method below, so the type has to be
    // written with its namespace. ArenaData does the same for Arena.
    explicit CarData(Ironhowl::Vehicle vehicle) : vehicle_(std::move(vehicle)) {}
    const Ironhowl::Vehicle& Vehicle() const { return vehicle_; }

private:
    Ironhowl::Vehicle vehicle_;
};

class ArenaData : public SelectableRow {
public:
    explicit ArenaData(Ironhowl::Arena arena) : arena_(std::move(arena)) {}
    const Ironhowl::Arena& Arena() const { return arena_; }

private:
    Ironhowl::Arena arena_;
};

class CategoryData : public SelectableRow {
public:
    // The category, name and purchased-only flag are fixed at construction, and only the selection
    // can change afterwards.
    CategoryData(VehicleCategory category, std::string name, bool purchasedOnly)
        : category_(category), name_(std::move(name)), purchasedOnly_(purchasedOnly) {}
    VehicleCategory Category() const { return category_; }
    const std::string& Name() const { return name_; }
    bool PurchasedOnly() const { return purchasedOnly_; }

private:
    VehicleCategory category_;
    std::string name_;
    bool purchasedOnly_;
};

}  // namespace Quarlow::Projects::Ironhowl
