/*
 * Makes a fire sink and flare in cycles by rewriting the particle system's values on each update.
 * Start records the starting values that both phases steer by. Update then picks the phase from t:
 * Settle eases towards those values, and DieDown dims the fire until it flares and resets t.
 */
#include "game/effects/fire_wiggle.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {
namespace {

float NewRandomizer() { return Engine::Random::Range(0.75f, 1.25f); }

}  // namespace

void fire_wiggle::Start() {
    randomizer = NewRandomizer();
    fire_ = gameObject()->GetComponent<Engine::ParticleSystem>();
    if (!fire_) return;
    initial_start_speed = fire_->startSpeed;
    initial_emission_rate = fire_->rateOverTime;
    initial_lifetime = fire_->startLifetime;
    initial_size = fire_->startSize;
}

void fire_wiggle::Update() {
    if (!fire_) return;
    const float step = Engine::Time::deltaTime() * randomizer;
    t += step;
    wiggle_t += step;
    // The threshold swings between 3 and 5 with the sine. A flare leaves wiggle_t running, so
    // cycles differ in length.
    if (t > 4.0f - std::sin(wiggle_t)) DieDown(*fire_);
    else Settle(*fire_);
}

void fire_wiggle::DieDown(Engine::ParticleSystem& fire) {
    fire.rateOverTime += (initial_emission_rate * 0.4f * fire_k - fire.rateOverTime) / 30.0f;
    fire.startLifetime += (initial_lifetime * 0.9f * fire_k - fire.startLifetime) / 30.0f;
    // Easing only creeps towards 0.4, so the flare triggers just above it: about 101 updates from
    // the full rate with fire_k 1.
    if (fire.rateOverTime >= initial_emission_rate * 0.42f * fire_k) return;
    // Flare up.
    fire.rateOverTime = initial_emission_rate * 1.1f * fire_k;
    fire.startLifetime = initial_lifetime * 1.1f * fire_k;
    fire.startSpeed = initial_start_speed * 0.7f * fire_k;
    fire.startSize = initial_size * 1.1f * fire_k;
    randomizer = NewRandomizer();
    t = 0.0f;
}

void fire_wiggle::Settle(Engine::ParticleSystem& fire) {
    fire.rateOverTime += (initial_emission_rate - fire.rateOverTime) / 30.0f;
    fire.startLifetime += (initial_lifetime - fire.startLifetime) / 100.0f;
    fire.startSpeed += (initial_start_speed - fire.startSpeed) / 30.0f;
    fire.startSize += (initial_size - fire.startSize) / 30.0f;
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
