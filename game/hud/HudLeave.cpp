// Leaving the match: restart (no money) or the menu, which pays the match's score times the
// multiplier into the money, finished or not.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/runtime/Time.h"
#include "game/boot/Initializer.h"
#include "game/hud/HudHooks.h"
#include "game/hud/HudWidgets.h"
#include "game/hud/UIManager.h"
#include "game/match/AudioManager.h"
#include "game/match/GameInit.h"
#include "game/menu/PrefKeys.h"
#include "game/menu/Saves.h"

namespace Quarlow::Projects::Ironhowl::Hud {
namespace {

// The integer part of boost × scores, within the range of the stored money.
int Payout(float boost, int scores) {
    const double value = std::trunc(static_cast<double>(boost) * scores);
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::clamp(value, double{std::numeric_limits<int>::min()}, double{std::numeric_limits<int>::max()}));
}

}  // namespace

bool UIManager::Leave() {
    // One scene change per match: a second click while the screen fades would pay twice.
    if (leaving_) return false;
    leaving_ = true;
    Engine::Time::SetTimeScale(1.0f);
    HudHooks::AdsManager.HideBanner();
    return true;
}

void UIManager::ButtonRestart() {
    if (Leave()) Initializer::LoadGame();
    Match::AudioManager::PlayButton();
}

void UIManager::ButtonMenu() {
    RunMenu();
    Match::AudioManager::PlayButton();
}

void UIManager::RunMenu() {
    if (!Leave()) return;
    const Match::GameInit* game = Match::GameInit::instance();
    const int scores = game ? game->playerData.player->scores : 0;
    AddToStoredInt(PrefKeys::Money, Payout(boost, scores));
    SetShown(PauseUI, false);
    Initializer::LoadMenu();
}

}  // namespace Quarlow::Projects::Ironhowl::Hud
