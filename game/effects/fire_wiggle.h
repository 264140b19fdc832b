#pragma once
// A fire that dies down and flares up again, on a fire particle system: its emission, lifetime,
// start speed and start size wander around the values it started with, each fire at its own
// random pace. `fire_k` scales the whole fire.
#include "engine/assets/Registry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Component.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

class fire_wiggle final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(fire_wiggle)

    float t = 0.0f;
    float wiggle_t = 0.0f;
    float fire_k = 1.0f;
    float initial_start_speed = 0.0f;
    float initial_emission_rate = 0.0f;
    float initial_lifetime = 0.0f;
    float initial_size = 0.0f;
    float randomizer = 1.0f;

    void Start() override;
    void Update() override;

private:
    void DieDown(Engine::ParticleSystem& fire);
    void Settle(Engine::ParticleSystem& fire);

    Engine::Ref<Engine::ParticleSystem> fire_;
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
