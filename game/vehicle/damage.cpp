// Combat: damage and scores of contacts, health, denting, the wreck sequence and the respawn,
// and the opponents' arrows and name labels on the HUD.
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

void VeltraCarControllerV2::CarCrashDamageCollision(const Engine::Collision&) {}
void VeltraCarControllerV2::ReCalculateCarHealth(const Engine::Collision&) {}
void VeltraCarControllerV2::OnMeshForce(Engine::Vector3, float) {}
void VeltraCarControllerV2::OnMeshForce(Engine::Vector4) {}
void VeltraCarControllerV2::Damage(int) {}
void VeltraCarControllerV2::SyncDamage(int, int) {}
void VeltraCarControllerV2::SyncScores(int, int) {}
void VeltraCarControllerV2::ApplyDamage(int, int) {}
void VeltraCarControllerV2::ApplyScores(int, int) {}
void VeltraCarControllerV2::HealthBarSystem() {}
void VeltraCarControllerV2::FireSmokeSystem() {}
void VeltraCarControllerV2::CarDestroy() {}
void VeltraCarControllerV2::CarCrash() {}
void VeltraCarControllerV2::RestartInit() {}
void VeltraCarControllerV2::Restart(float) {}
Engine::Routine VeltraCarControllerV2::RestartDelay(float) { co_return; }
void VeltraCarControllerV2::RestartForce() {}
void VeltraCarControllerV2::HealthSysInit() {}
void VeltraCarControllerV2::HealthSystem() {}
void VeltraCarControllerV2::CarTimer() {}
void VeltraCarControllerV2::DamageInit() {}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
