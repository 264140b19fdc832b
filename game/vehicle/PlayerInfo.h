#pragma once
// The player record a car template carries: the catalog id of its vehicle, set when the template
// is authored; the match fills in the rest when it spawns the car.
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
};

struct PlayerData {
    InfoPlayer player;
};

class PlayerInfo final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(PlayerInfo)
    PlayerData data;
};

}  // namespace Quarlow::Projects::Ironhowl
