#pragma once
// A catalog item's per-player state in the stored preferences: owned, seen while new, selected.
// Cars and arenas share these rules and differ only in their keys. Nothing is cached: every
// query reads the store. Main thread.
#include <string>

#include "game/menu/Saves.h"

namespace Quarlow::Projects::Ironhowl {

class CatalogItemPrefs {
public:
    using KeyOf = std::string (*)(int id);
    using SelectionKey = Saves::SaveInt (*)();

    constexpr CatalogItemPrefs(KeyOf ownedKey, KeyOf seenKey, SelectionKey selection)
        : ownedKey_(ownedKey), seenKey_(seenKey), selection_(selection) {}

    // Flagged new and not yet selected in its list.
    bool IsNew(int id, bool flaggedNew) const;
    // Owned only while the key holds exactly 1.
    bool IsPurchased(int id) const;
    void Purchase(int id) const;
    void Select(int id) const;
    void SelectAsNewItem(int id) const;
    void RemovePurchase(int id) const;
    void ResetNewSelection(int id) const;

private:
    KeyOf ownedKey_;
    KeyOf seenKey_;
    SelectionKey selection_;
};

}  // namespace Quarlow::Projects::Ironhowl
