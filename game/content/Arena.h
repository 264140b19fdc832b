#pragma once
// An arena entry of the catalog. fileName names the arena's template in the arenas bundle, name
// is its display and analytics name. Ownership and the "new" badge come from the stored
// preferences on every query.
#include <memory>
#include <string>

#include "engine/assets/Asset.h"

namespace Quarlow::Projects::Ironhowl {

class Arena {
public:
    int ID() const { return id; }
    const std::string& FileName() const { return fileName; }
    const std::string& Name() const { return name; }
    int Price() const { return price; }
    // The panel and list-cell picture (a PNG asset of the "extentions" bundle).
    const std::shared_ptr<Engine::Asset>& Sprite() const { return sprite; }

    // Flagged new and "new-arena-selected-{id}" not 1.
    bool IsNew() const;
    // "openarena{id}" is 1.
    bool IsPurchased() const;
    void Purchase() const;
    // Stores the id as the arena of the next match ("gamearena").
    void Select() const;
    void SelectAsNewItem() const;
    // Deletes the ownership and the seen mark, so a flagged arena is new again.
    void RemovePurchase() const;

    int id = 0;
    std::string fileName;
    std::string name;
    int price = 0;
    std::shared_ptr<Engine::Asset> sprite;
    bool isNew = false;
};

}  // namespace Quarlow::Projects::Ironhowl
