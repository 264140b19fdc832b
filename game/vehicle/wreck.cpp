// The wreck sequence and the respawn: a wrecked car burns and explodes, leaves the live-car list,
// and either comes back at its own seat 2 s later (the match set-up spawns a fresh car with the
// same player record) or, on its last life, stays a wreck and may end the match.
#include "engine/core/Log.h"
#include "engine/runtime/Object.h"
#include "game/hud/UIManager.h"
#include "game/radar/radar.h"
#include "game/vehicle/CarManager.h"
#include "game/vehicle/CombatLinks.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

namespace {

constexpr float kRespawnDelay = 2.0f;

}  // namespace

void VeltraCarControllerV2::CarDestroy() {
    if (!gameObject()->CompareTag(kWreckTag)) CarCrash();
}

void VeltraCarControllerV2::CarCrash() {
    Match::GameInit* game = Match::GameInit::instance();
    gameObject()->SetTag(kWreckTag);
    if (game) game->RefreshTargets();

    canControl = false;
    // The HUD bar outlives this car: leave it empty rather than at the last hit's value.
    if (enableBar && HealthBar) HealthBar->SetSize(0.0f);
    enableBar = false;
    HealthBar.Reset();

    if (Engine::GameObject* arrow = UiObject(UIobjs, 0)) {
        isArrows = false;
        Engine::Object::Destroy(arrow);
    }
    if (isNames) {
        isNames = false;
        if (Engine::GameObject* label = UiObject(UIobjs, 1)) Engine::Object::Destroy(label);
    }

    if (isExploding)
        for (const auto& explosion : explosions)
            if (explosion) explosion->Play();
    if (isBoom) {
        if (carManager && carManager->Effects()) carManager->Effects()->Detonation();
        isBoom = false;
    }
    if (Radar::radar* radar = Radar::radar::instance()) radar->DestractedTarget(transform());
    if (rigid) rigid->SetMaxAngularVelocity(0.0f);

    const int livesLeft = playerData.player ? playerData.player->Lives : 0;
    if (game && livesLeft <= 1 && game->Lives != 0) {
        Hud::UIManager* hud = Hud::UIManager::main();
        if (game->playerTransform && game->playerTransform.Get() == transform()) {
            if (Cameras::VeltraCarCamera* camera = Cameras::VeltraCarCamera::instance()) {
                camera->AutoChangeCameraTarget();  // AutoChangeTarget with its ChangeTargetTime
                camera->cameraViewBoom = true;
            }
            if (hud) hud->Finish();
        }
        if (game->PlayersAlive() == 1 && hud) hud->FinishLast();
        return;  // out for good: the wreck stays
    }
    RestartInit();
}

void VeltraCarControllerV2::RestartInit() {
    const Match::GameInit* game = Match::GameInit::instance();
    if (game && game->Lives > 0 && playerData.player) playerData.player->Lives -= 1;
    StartRoutine(RestartDelay(kRespawnDelay));
}

void VeltraCarControllerV2::Restart(float delay) { StartRoutine(RestartDelay(delay)); }

Engine::Routine VeltraCarControllerV2::RestartDelay(float delay) {
    co_await Engine::WaitSeconds{delay};
    RestartForce();
}

void VeltraCarControllerV2::RestartForce() {
    Match::GameInit* game = Match::GameInit::instance();
    if (!game) return;
    const int seat = ListIdOf(playerData);
    if (seat < 0) {
        Engine::Debug::LogWarning("VeltraCarControllerV2 on '" + gameObject()->name() + "': the car has no seat in the match; it is not respawned");
        return;
    }
    if (IsMatchPlayer(*game, gameObject()))
        game->RestartPlayer(transform(), seat, playerData);
    else
        game->RestartBot(transform(), seat, playerData);
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
