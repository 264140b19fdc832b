// The pause menu and its settings panel; after the match the pause button switches between the
// results and spectating instead.
#include "engine/runtime/Time.h"
#include "game/cameras/VeltraCarCamera.h"
#include "game/hud/HudHooks.h"
#include "game/hud/HudWidgets.h"
#include "game/hud/UIManager.h"
#include "game/match/AudioManager.h"

namespace Quarlow::Projects::Ironhowl::Hud {
namespace {

using Cameras::VeltraCarCamera;

void CameraPosition(VeltraCarCamera::CameraPosition position) {
    if (VeltraCarCamera* camera = VeltraCarCamera::instance()) camera->cameraPosition = position;
}

}  // namespace

void UIManager::ButtonPause() {
    // Once Finish has set isFinished, a click only swaps the results with the arrows; time scale
    // and isPaused stay as they are.
    if (isFinished) {
        const bool showResults = !IsShown(FinishUI);
        SetShown(FinishUI, showResults);
        SetShown(arrowsParent, !showResults);
        return;
    }
    // Holds the state from before the click, which the steps below read: the first click gives
    // false, so time stops and PauseUI appears. isPaused flips once they are done.
    const bool resume = isPaused;
    Engine::Time::SetTimeScale(resume ? 1.0f : 0.0f);
    for (const Object* group : {&HUDUI, &DashboardUI, &radarCamera}) SetShown(*group, resume);
    SetShown(buttPause, resume);
    SetShown(PauseUI, !resume);
    CameraPosition(resume ? VeltraCarCamera::CameraPosition::FOLLOW_TARGET : VeltraCarCamera::CameraPosition::GAME_PAUSED);
    SetShown(arrowsParent, resume);
    if (resume) HudHooks::AdsManager.HideBanner();
    else HudHooks::AdsManager.ShowBanner();
    isPaused = !isPaused;
    Match::AudioManager::PlayButton();
}

// Swaps panels inside the pause: neither isPaused nor the time scale changes, so the match stays
// frozen although the camera follows the car again.
void UIManager::ButtonSettings() {
    CameraPosition(VeltraCarCamera::CameraPosition::FOLLOW_TARGET);  // the player sees the car while adjusting
    SetShown(menuPauseUI, false);
    SetShown(menuPauseSettingsUI, true);
    SetShown(buttPause, false);
    SetShown(bgMenu, false);
    Match::AudioManager::PlayButton();
}

// Sets the camera and the four objects opposite to ButtonSettings. The match stays paused until
// ButtonPause runs again.
void UIManager::ButtonBack() {
    CameraPosition(VeltraCarCamera::CameraPosition::GAME_PAUSED);
    SetShown(menuPauseUI, true);
    SetShown(menuPauseSettingsUI, false);
    SetShown(buttPause, true);
    SetShown(bgMenu, true);
    Match::AudioManager::PlayButton();
}

}  // namespace Quarlow::Projects::Ironhowl::Hud
