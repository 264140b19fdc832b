/*
 * Binds the arena preference keys into one constant helper and forwards each call to it with the
 * arena's id, so an Arena object holds no purchase or selection state of its own and copies of it
 * agree.
 */
#include "game/content/Arena.h"

#include "game/content/CatalogItemPrefs.h"
#include "game/menu/PrefKeys.h"

namespace Quarlow::Projects::Ironhowl {

namespace {
constexpr CatalogItemPrefs kArenaPrefs(PrefKeys::OpenArena, PrefKeys::NewArenaSelected, Saves::SelectedArenaID);
}  // namespace

bool Arena::IsNew() const { return kArenaPrefs.IsNew(id, isNew); }
bool Arena::IsPurchased() const { return kArenaPrefs.IsPurchased(id); }
void Arena::Purchase() const { kArenaPrefs.Purchase(id); }
void Arena::Select() const { kArenaPrefs.Select(id); }
void Arena::SelectAsNewItem() const { kArenaPrefs.SelectAsNewItem(id); }

void Arena::RemovePurchase() const {
    kArenaPrefs.RemovePurchase(id);
    kArenaPrefs.ResetNewSelection(id);
}

}  // namespace Quarlow::Projects::Ironhowl
