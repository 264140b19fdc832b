#pragma once
// Editor-filled lookup tables of arena and car entries by id, kept for scenes that carry them;
// the catalog does not consult them. One per scene: a second instance destroys itself.
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"

namespace Quarlow::Projects::Ironhowl {

struct ArenaItem {
    std::string name;
    std::shared_ptr<Engine::Asset> sprite;
    int price = 0;
};

class ContentManager final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(ContentManager)

    // nullptr while no instance lives.
    static ContentManager* main();
    // The instance's tables; nullptr without an instance.
    static const std::map<int, ArenaItem>* Arenas();
    static const std::map<int, std::string>* Cars();
    static std::map<int, std::string> CarsUnique() { return {}; }

    void Awake() override;

    std::map<int, ArenaItem> arenas;
    std::map<int, std::string> cars;
    std::map<int, std::string> Dictionary;
};

}  // namespace Quarlow::Projects::Ironhowl
