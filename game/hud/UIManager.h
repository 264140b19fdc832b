#pragma once
// The game scene's HUD controller: countdown, pause menu and settings, score pop-ups, the
// followed car's hit timer, the results table and the money payout.
#include <string>

#include "engine/assets/Registry.h"
#include "engine/runtime/GameObject.h"
#include "game/match/MatchSingleton.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {
class VeltraCarControllerV2;
}

namespace Quarlow::Projects::Ironhowl::Hud {

class UIManager final : public Match::MatchSingleton<UIManager> {
public:
    IRONHOWL_COMPONENT(UIManager)

    Engine::Ref<Engine::GameObject> arrowsParent;
    Engine::Ref<Engine::GameObject> healthBar;

    // The live HUD, or null.
    static UIManager* main() { return instance(); }

    void StartMatch();
    void ScoresAnimation(const std::string& description, int scores, float duration);
    void DefineCurCarTimer(Vehicle::VeltraCarControllerV2* target);
    void Finish();
    void FinishLast();
};

}  // namespace Quarlow::Projects::Ironhowl::Hud
