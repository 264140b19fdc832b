#pragma once
// The player records of a match. A car template carries one in its PlayerInfo (the catalog id of
// its vehicle, set when the template is authored); the match fills in the rest when it spawns the
// car. Records are shared: the registry, the car's controller and a respawned car all hold the
// same InfoPlayer, so name, seat, scores, damage and lives carry over to the new car.
#include <memory>
#include <string>

#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"

namespace Quarlow::Projects::Ironhowl {

struct InfoPlayer {
    int id = 0;
    std::string name;
    int scores = 0;
    int damage = 0;
    int networkID = 0;
    bool IsLoaded = false;
    int Lives = 0;

    // The record's index in PlayersPool::players (-2 when not registered).
    int listID() const;
};

struct PlayerData {
    // Never null; copies of a PlayerData share it.
    std::shared_ptr<InfoPlayer> player = std::make_shared<InfoPlayer>();
};

class PlayerInfo final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(PlayerInfo)
    PlayerData data;
};

}  // namespace Quarlow::Projects::Ironhowl
