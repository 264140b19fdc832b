// The slow motion after a heavy hit: 0.8 s of game time at a fifth of normal speed with motion
// blur, the camera drifting round the car and the arrows over the cars hidden. Each trigger runs
// its own routine, and each one puts normal speed back when it ends.
#include <vector>

#include "engine/runtime/Time.h"
#include "game/cameras/VeltraCarCamera.h"
#include "game/hud/UIManager.h"
#include "game/match/GameInit.h"
#include "game/vehicle/TouchButtons.h"
#include "game/vehicle/VeltraCarControllerV2.h"
#include "game/vehicle/VeltraUIController.h"

namespace Quarlow::Projects::Ironhowl::Cameras {

namespace {

constexpr float kSlowTimeScale = 0.2f;
constexpr float kSlowGameSeconds = 0.8f;

// The followed car's on-screen gas, brake and steering buttons let go: nothing stays held through it.
void ReleaseDrivingButtons(const Vehicle::VeltraCarControllerV2* car) {
    if (!car || !car->mobileController) return;
    const Vehicle::TouchButtons buttons = Vehicle::TouchButtons::Of(*car, car->_mobileControllerType);
    for (Vehicle::OnScreenButton* button : {buttons.gas, buttons.brake, buttons.left, buttons.right})
        if (button) button->pressing = false;
}

// HUD group 0 is what slow motion hides.
void ShowSlowMotionHiddenHud(bool shown) {
    if (Hud::UIManager* hud = Hud::UIManager::main()) hud->ActiveUI(0, shown);
}

// Hides the arrow over every live car that has one; the hidden arrows are returned.
std::vector<Engine::Ref<Engine::GameObject>> HideCarArrows() {
    std::vector<Engine::Ref<Engine::GameObject>> hidden;
    const Match::GameInit* game = Match::GameInit::instance();
    if (!game) return hidden;
    for (const auto& car : game->targetsCarController)
        if (car && !car->UIobjs.empty())
            if (Engine::GameObject* arrow = car->UIobjs[0].Get()) {
                arrow->SetActive(false);
                hidden.emplace_back(arrow);
            }
    return hidden;
}

}  // namespace

void VeltraCarCamera::SlowMotion() {
    if (enableSlowMotion) StartRoutine(SlowMotionRoutine());
}

Engine::Routine VeltraCarCamera::SlowMotionRoutine() {
    cameraPosition = CameraPosition::SLOW_MOTION;
    ReleaseDrivingButtons(playerController.Get());
    ShowSlowMotionHiddenHud(false);
    Engine::Time::SetTimeScale(kSlowTimeScale);
    if (Match::GameInit::instance())
        if (Engine::MotionBlur* blur = MB.Get()) blur->SetEnabled(true);
    const std::vector<Engine::Ref<Engine::GameObject>> arrows = HideCarArrows();

    co_await Engine::WaitSeconds{kSlowGameSeconds};

    cameraPosition = CameraPosition::FOLLOW_TARGET;
    for (const auto& arrow : arrows)
        if (arrow) arrow->SetActive(true);  // a car wrecked meanwhile took its arrow along
    if (Engine::MotionBlur* blur = MB.Get()) blur->SetEnabled(false);
    if (Hud::UIManager* hud = Hud::UIManager::main()) hud->OnChangeCarCameraSettings();
    Engine::Time::SetTimeScale(1.0f);
    ShowSlowMotionHiddenHud(true);
}

}  // namespace Quarlow::Projects::Ironhowl::Cameras
