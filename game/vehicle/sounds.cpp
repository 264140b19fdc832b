// The car's sounds (engine loop, tyre squeal, crashes, gear changes, engine start) and its tyre
// smoke and exhaust.
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

Engine::Ref<Engine::AudioSource> VeltraCarControllerV2::CreateAudioSource(const std::string&, float, float,
                                                                         std::shared_ptr<Engine::AudioClip>, bool, bool, bool) {
    return {};
}
void VeltraCarControllerV2::SoundsInitialize() {}
void VeltraCarControllerV2::StartEngineSound() {}
void VeltraCarControllerV2::SkidAudio() {}
void VeltraCarControllerV2::CarCrashSoundCollision(const Engine::Collision&) {}
void VeltraCarControllerV2::SmokeInit() {}
void VeltraCarControllerV2::SmokeWeedEveryday() {}
void VeltraCarControllerV2::initVisualEffects() {}
void VeltraCarControllerV2::Effects(bool) {}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
