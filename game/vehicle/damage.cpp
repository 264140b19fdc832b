// Combat: damage and scores of contacts, health, the health bar, damage smoke and fire, the no-hit
// timer and denting. Both cars of a contact run these steps, each dealing damage to the other from
// its own speed and mass. The wreck and respawn are in wreck.cpp, the arrows and labels in labels.cpp.
#include <cmath>
#include <limits>

#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/runtime/Time.h"
#include "game/hud/UIManager.h"
#include "game/match/PlayersPool.h"
#include "game/vehicle/CombatLinks.h"
#include "game/vehicle/MeshDent.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

namespace {

constexpr int kMaxRecord = std::numeric_limits<int>::max();

// speed × mass / 1000, truncated; a bad speed or mass deals nothing and a huge one stays an int.
int ImpactDamage(float speed, float mass) {
    const float raw = std::trunc(speed * mass / 1000.0f);
    if (!(raw > 0.0f)) return 0;
    return raw >= static_cast<float>(kMaxRecord) ? kMaxRecord : static_cast<int>(raw);
}

// Scores and damage records grow for a whole match; they stop at the int range instead of wrapping.
int SaturatingAdd(int total, int amount) {
    const long long sum = static_cast<long long>(total) + amount;
    return static_cast<int>(Engine::Mathf::Clamp(sum, static_cast<long long>(std::numeric_limits<int>::min()),
                                                 static_cast<long long>(kMaxRecord)));
}

}  // namespace

void VeltraCarControllerV2::CarCrashDamageCollision(const Engine::Collision& collision) {
    if (gameObject()->CompareTag(kWreckTag)) return;
    if (CrashMode && collision.contactCount() > 0) {
        Engine::Vector3 velocity = collision.relativeVelocity;
        velocity.y *= YforceDamp;
        const Engine::ContactPoint& contact = collision.GetContact(0);
        const Engine::Vector3 towardsCar = (transform()->position() - contact.point).normalized();
        OnMeshForce(contact.point, velocity.magnitude() * Engine::Vector3::Dot(contact.normal, towardsCar) / maxCollisionStrength);
    }
    if (CarHealth) ReCalculateCarHealth(collision);
}

void VeltraCarControllerV2::ReCalculateCarHealth(const Engine::Collision& collision) {
    Match::GameInit* game = Match::GameInit::instance();
    if (!game || !rigid || !collision.gameObject) return;
    const int damage = ImpactDamage(speed, rigid->mass());
    for (size_t i = 0; i < game->targets.size(); ++i) {
        if (game->targets[i].Get() != collision.gameObject) continue;
        VeltraCarControllerV2* victim = i < game->targetsCarController.size() ? game->targetsCarController[i].Get() : nullptr;
        // A wreck, or a car whose health is already gone, neither deals nor takes anything.
        if (!victim || !(victim->Health > 0.0f) || !(Health > 0.0f)) return;
        const int self = ListIdOf(playerData);
        const bool isPlayer = IsMatchPlayer(*game, gameObject());
        SyncScores(self, damage);
        if (isPlayer) {
            if (Hud::UIManager* hud = Hud::UIManager::main()) hud->ScoresAnimation("", damage, 2.0f);
            const VeltraCarControllerV2* player = game->playerController ? game->playerController.Get() : this;
            if (damage > player->SMDamage)
                if (Cameras::VeltraCarCamera* camera = Cameras::VeltraCarCamera::instance()) camera->SlowMotion();
        }
        // Compared before the damage lands: a hit that leaves exactly 0 wrecks but earns no bonus.
        if (static_cast<float>(damage) > victim->Health) {
            SyncScores(self, victim->destructionMoney);
            if (isPlayer) {
                ++CrashedCount;
                if (Hud::UIManager* hud = Hud::UIManager::main()) {
                    // The pop-up shows the bonus just earned, which is the victim's.
                    hud->ScoresAnimation("Destruction", victim->destructionMoney, 2.0f);
                    hud->ScoresAnimation("x", CrashedCount, 3.0f);
                }
            }
        }
        SyncDamage(static_cast<int>(i), damage);
        return;
    }
}

void VeltraCarControllerV2::OnMeshForce(Engine::Vector3 originPos, float force) {
    if (!CrashMode) return;
    const DentedCar car{transform()->position(), transform()->rotation(), transform()->localScale()};
    const DentSettings settings{sqrDemRange, maxMoveDelta, impactDirManipulator};
    const float strength = Engine::Mathf::Clamp01(force);
    for (const auto& holder : meshfilters)
        if (holder) DentMesh(*holder, car, originPos, strength, settings);
}

void VeltraCarControllerV2::OnMeshForce(Engine::Vector4 originPosAndForce) {
    OnMeshForce(Engine::Vector3(originPosAndForce.x, originPosAndForce.y, originPosAndForce.z), originPosAndForce.w);
}

void VeltraCarControllerV2::Damage(int damage) {
    if (gameObject()->CompareTag(kWreckTag)) return;  // a wreck is never damaged again
    if (playerData.player) playerData.player->damage = SaturatingAdd(playerData.player->damage, damage);
    carTimeTimer = 0.0f;
    Health -= static_cast<float>(damage);
    if (Health <= 0.0f) {
        Health = 0.0f;
        CarDestroy();
    }
    HealthBarSystem();
    FireSmokeSystem();
}

void VeltraCarControllerV2::SyncDamage(int target, int damage) {
    Match::GameInit* game = Match::GameInit::instance();
    if (!game || target < 0 || target >= static_cast<int>(game->targetsCarController.size())) return;
    if (VeltraCarControllerV2* victim = game->targetsCarController[static_cast<size_t>(target)].Get()) victim->Damage(damage);
}

void VeltraCarControllerV2::SyncScores(int target, int scores) {
    Match::PlayersPool* pool = Match::PlayersPool::instance();
    if (!pool || target < 0 || target >= static_cast<int>(pool->players.size())) return;
    if (const auto& player = pool->players[static_cast<size_t>(target)].player) player->scores = SaturatingAdd(player->scores, scores);
}

void VeltraCarControllerV2::ApplyDamage(int playerID, int damage) { SyncDamage(playerID, damage); }
void VeltraCarControllerV2::ApplyScores(int playerID, int scores) { SyncScores(playerID, scores); }

void VeltraCarControllerV2::HealthBarSystem() {
    const float fullHealth = ExtraHealth + (rigid ? rigid->mass() : 0.0f);
    size = fullHealth > 0.0f ? Health / fullHealth : 0.0f;
    if (enableBar && HealthBar) HealthBar->SetSize(Health < 0.0f ? 0.0f : size);
}

void VeltraCarControllerV2::FireSmokeSystem() {
    const float wear = 1.0f - size;
    if (isSmokes && !smokes.empty() && size < 0.75f)
        for (const auto& smoke : smokes) {
            if (!smoke) continue;
            if (!smoke->isPlaying()) smoke->Play();
            smoke->startColor = Engine::Color::Lerp(Engine::Color::white, Engine::Color::black, wear);
            smoke->rateOverTime = Engine::Mathf::Lerp(5.0f, 10.0f, wear);
        }
    if (isFires && !fires.empty() && size < 0.2f)
        for (const auto& fire : fires)
            if (fire && !fire->isPlaying()) fire->Play();
}

void VeltraCarControllerV2::CarTimer() {
    const Match::GameInit* game = Match::GameInit::instance();
    if (!game || !(game->TimerSec > 0.0f) || !game->IsTargetsActivated() || !(Health > 0.0f)) return;
    carTimeTimer += Engine::Time::deltaTime();
    if (IsCameraPlayer(transform()))
        if (Hud::UIManager* hud = Hud::UIManager::main()) hud->DefineCurCarTimer(this);
    if (carTimeTimer > game->TimerSec) {
        Health = 0.0f;
        if (enableBar && HealthBar) HealthBar->SetSize(0.0f);
        CarDestroy();
    }
}

void VeltraCarControllerV2::DamageInit() {
    if (CrashMode) {
        meshfilters.clear();
        if (!optionalMeshList.empty())
            meshfilters = optionalMeshList;
        else
            for (Engine::MeshFilter* holder : gameObject()->GetComponentsInChildren<Engine::MeshFilter>()) meshfilters.emplace_back(holder);
        sqrDemRange = demolutionRange * demolutionRange;
    }
    if (CarHealth) {
        Health = ExtraHealth + (rigid ? rigid->mass() : 0.0f);
        // A respawned player's car shares the HUD bar its wreck emptied: show the fresh car's health.
        HealthBarSystem();
    }
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
