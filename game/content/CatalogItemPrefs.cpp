/*
 * Builds a preference key from the item's id and reads or writes it directly. A flagged item
 * counts as new until its seen key is stored, and deleting that key makes it new again.
 */
#include "game/content/CatalogItemPrefs.h"

#include "engine/prefs/Prefs.h"

namespace Quarlow::Projects::Ironhowl {

bool CatalogItemPrefs::IsNew(int id, bool flaggedNew) const { return flaggedNew && !GetStoredBool(seenKey_(id)); }

bool CatalogItemPrefs::IsPurchased(int id) const { return GetStoredBool(ownedKey_(id)); }

void CatalogItemPrefs::Purchase(int id) const { SetStoredBool(ownedKey_(id), true); }

// The selection key takes no id, so choosing an item overwrites the previous choice.
void CatalogItemPrefs::Select(int id) const { selection_().Set(id); }

void CatalogItemPrefs::SelectAsNewItem(int id) const { SetStoredBool(seenKey_(id), true); }

void CatalogItemPrefs::RemovePurchase(int id) const { Engine::Prefs::DeleteKey(ownedKey_(id)); }

void CatalogItemPrefs::ResetNewSelection(int id) const { Engine::Prefs::DeleteKey(seenKey_(id)); }

}  // namespace Quarlow::Projects::Ironhowl
