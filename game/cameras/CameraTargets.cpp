// Which car the chase camera follows: the player's car from the match set-up, then, once that car
// is out for good, a random live car every few seconds. The followed car drives the HUD's
// dashboard and health bar.
#include "engine/ui/Scrollbar.h"
#include "game/cameras/VeltraCamManager.h"
#include "game/cameras/VeltraCarCamera.h"
#include "game/hud/UIManager.h"
#include "game/match/GameInit.h"
#include "game/radar/radar.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Cameras {

namespace {

Engine::Scrollbar* HudHealthBar() {
    const Hud::UIManager* hud = Hud::UIManager::main();
    return hud && hud->healthBar ? hud->healthBar->GetComponent<Engine::Scrollbar>() : nullptr;
}

}  // namespace

void VeltraCarCamera::RefreshCamera() {
    const Match::GameInit* game = Match::GameInit::instance();
    if (!game) return;
    playerTransform = game->playerTransform;
    playerController = game->playerController;
    playerRigidbody = game->playerRigid;
    if (VeltraCamManager* modes = VeltraCamManager::instance()) modes->target = playerTransform;
}

void VeltraCarCamera::ChangeTarget(Engine::GameObject* car) {
    cameraViewBoom = false;
    if (Vehicle::VeltraCarControllerV2* previous = playerController.Get()) {
        previous->restartDashBoard = false;
        previous->enableBar = false;
    }
    Match::GameInit* game = Match::GameInit::instance();
    if (!car) {
        if (!game) return;
        game->RefreshTargets();
        if (game->PlayersAlive() < 2) {
            if (game->PlayersAlive() == 1)
                if (Hud::UIManager* hud = Hud::UIManager::main()) hud->Finish();
            return;
        }
        car = game->GetRandomTarget(nullptr);
        if (!car) return;
    }

    playerTransform = car->transform();
    playerRigidbody = car->GetComponent<Engine::Rigidbody>();
    playerController = car->GetComponent<Vehicle::VeltraCarControllerV2>();
    if (Vehicle::VeltraCarControllerV2* controller = playerController.Get()) {
        controller->restartDashBoard = true;
        controller->enableBar = true;
        if (game && game->PlayersAlive() > 1)
            if (Engine::Scrollbar* bar = HudHealthBar()) {
                controller->HealthBar = bar;
                bar->SetSize(controller->size);
            }
    }
    if (Radar::radar* map = Radar::radar::instance()) map->FollowTarget(car->transform());
    if (Hud::UIManager* hud = Hud::UIManager::main()) hud->CameraSettingsStandart();
}

void VeltraCarCamera::AutoChangeCameraTarget() { StartRoutine(AutoChangeTarget(ChangeTargetTime)); }

Engine::Routine VeltraCarCamera::AutoChangeTarget(float time) {
    // Spectating ends with the scene, never by itself.
    for (float wait = time;; wait = ChangeTargetTime) {
        co_await Engine::WaitRealSeconds{wait};
        ChangeTarget(nullptr);
    }
}

// The same as the match set-up's own sound settings: one place applies the volume to the cars.
void VeltraCarCamera::onChangeSoundVolume() {
    if (Match::GameInit* game = Match::GameInit::instance()) game->SetSoundSettings();
}

}  // namespace Quarlow::Projects::Ironhowl::Cameras
