/*
 * Passes a car's id to one shared CatalogItemPrefs that holds the car keys, so the rules for
 * owned, new and selected stay in that class.
 */
#include "game/content/Vehicle.h"

#include "game/content/CatalogItemPrefs.h"
#include "game/menu/PrefKeys.h"

namespace Quarlow::Projects::Ironhowl {

namespace {
// Stores just three function pointers, so building it at compile time reads no preference.
constexpr CatalogItemPrefs kCarPrefs(PrefKeys::OpenCar, PrefKeys::NewCarSelected, Saves::SelectedVehicleID);
}  // namespace

bool Vehicle::IsNew() const { return kCarPrefs.IsNew(id, isNew); }
bool Vehicle::IsPurchased() const { return kCarPrefs.IsPurchased(id); }
void Vehicle::Purchase() const { kCarPrefs.Purchase(id); }
void Vehicle::Select() const { kCarPrefs.Select(id); }
void Vehicle::SelectAsNewItem() const { kCarPrefs.SelectAsNewItem(id); }
void Vehicle::RemovePurchase() const { kCarPrefs.RemovePurchase(id); }
void Vehicle::ResetNewCarSelection() const { kCarPrefs.ResetNewSelection(id); }

}  // namespace Quarlow::Projects::Ironhowl
