// The start countdown: the arena's name, 3, 2, 1, the fight text that releases the cars. It runs
// on real time, so neither pause nor slow motion holds it up.
#include <sstream>

#include "engine/prefs/Prefs.h"
#include "engine/ui/Scrollbar.h"
#include "game/analytics/AnalyticsLog.h"
#include "game/boot/Initializer.h"
#include "game/boot/LOADING.h"
#include "game/cameras/VeltraCarCamera.h"
#include "game/hud/HudWidgets.h"
#include "game/hud/UIManager.h"
#include "game/match/GameInit.h"
#include "game/match/MatchContent.h"
#include "game/menu/PrefKeys.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Hud {
namespace {

using Match::GameInit;

struct CountdownStep {
    const char* text;  // nullptr: the step shows no new text
    float waitAfter;   // startTextTime for the next step
};
// Steps 0 (arena name) and 4 (fight) take their texts from the match.
constexpr CountdownStep kSteps[UIManager::kLastCountdownStep + 1] = {
    {nullptr, 2.0f}, {"3", 1.0f}, {"2", 1.0f}, {"1", 1.0f}, {nullptr, 1.0f}, {nullptr, 2.0f}, {nullptr, 0.0f},
};

std::string ArenaTitle() {
    const GameInit* game = GameInit::instance();
    const ArenaManager* arena = game ? game->arenaManager.Get() : nullptr;
    return arena ? arena->ArenaName : "_arena_name";
}

void ReleaseCars() {
    if (GameInit* game = GameInit::instance()) game->IsTargetsActivated(true);
}

// "30", "12.5": the hit timer's seconds as the match set them.
std::string SecondsText(float seconds) {
    std::ostringstream out;
    out << seconds;
    return out.str();
}

// The health bar starts full, or at the followed car's health.
void FillHealthBar(const Engine::Ref<Engine::GameObject>& bar) {
    Engine::Scrollbar* scrollbar = bar ? bar->GetComponent<Engine::Scrollbar>() : nullptr;
    if (!scrollbar) return;
    const Cameras::VeltraCarCamera* camera = Cameras::VeltraCarCamera::instance();
    const Vehicle::VeltraCarControllerV2* car = camera ? camera->playerController.Get() : nullptr;
    scrollbar->SetSize(car ? car->size : 1.0f);
}

}  // namespace

void UIManager::StartMatch() {
    Init();
    ReadCarCameraSettings();
    ShowCameraSettings();
    FillHealthBar(healthBar);
    StartTextInit();
    const GameInit* game = GameInit::instance();
    const float timerSec = game ? game->TimerSec : 0.0f;
    SetShown(carTimer, timerSec > 0.0f);
    if (timerSec > 0.0f) SetText(carTimer, SecondsText(timerSec));
    LOADING::Hide();
}

void UIManager::StartTextInit() {
    StopRoutine(countdown_);
    startTextState = 0;
    startTextTime = 0.0f;
    countdown_ = StartRoutine(StartTextNumerator(0));
}

Engine::Routine UIManager::StartTextNumerator(int state) {
    for (startTextState = state; startTextState <= kLastCountdownStep;) {
        co_await Engine::WaitRealSeconds{startTextTime};
        const int step = startTextState;
        StartText(step);
        startTextState = step + 1;
    }
}

void UIManager::StartText(int state) {
    if (state < 0 || state > kLastCountdownStep) return;
    startTextTime = kSteps[state].waitAfter;
    switch (state) {
        case 0:
            ActiveUI(1, false);
            SetShown(startCountText, true);
            SetText(startCountText, ArenaTitle());
            Initializer::UnloadUnusedGameAssets();
            SendPlayEvents();
            return;
        case 1: SetShown(HUDUI, true); break;
        case 4:
            ActiveUI(1, true);
            ReleaseCars();
            SetText(startCountText, fight);
            return;
        case 5: SetShown(startCountText, false); return;
        case 6: ReleaseCars(); return;
        default: break;
    }
    SetText(startCountText, kSteps[state].text);
}

void UIManager::SendPlayEvents() const {
    if (const auto car = Match::MatchContent::Car(Engine::Prefs::GetInt(PrefKeys::GameCar)))
        AnalyticsLog::LogEvent("car_" + car->name, "play", 1);
    if (const auto arena = Match::MatchContent::Arena(Engine::Prefs::GetInt(PrefKeys::GameArena)))
        AnalyticsLog::LogEvent("arena_" + arena->name, "play", 1);
}

}  // namespace Quarlow::Projects::Ironhowl::Hud
