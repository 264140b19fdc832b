#pragma once
// The HUD's heading-up radar: a second camera that sees only the "Radar" layer, where every car
// is an arrow pointing the way the car faces.
#include "engine/assets/Registry.h"
#include "engine/runtime/Transform.h"
#include "game/match/MatchSingleton.h"
#include "game/match/PlayerInfo.h"

namespace Quarlow::Projects::Ironhowl::Radar {

class radar final : public Match::MatchSingleton<radar> {
public:
    IRONHOWL_COMPONENT(radar)

    void CreateTarget(const InfoPlayer& p, Engine::Transform* t, bool IsMainPlayer);
    void DestroyTarget(Engine::Transform* t);
    void DestractedTarget(Engine::Transform* t);
};

}  // namespace Quarlow::Projects::Ironhowl::Radar
