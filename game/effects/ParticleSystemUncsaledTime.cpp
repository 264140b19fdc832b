/*
 * Steps the particle system by hand only while time is all but stopped; at a scale such as 0.5 it
 * is left alone, so it isn't advanced twice.
 */
#include "game/effects/ParticleSystemUncsaledTime.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

void ParticleSystemUncsaledTime::Awake() {
    if (!ps) ps = gameObject()->GetComponent<Engine::ParticleSystem>();
}

void ParticleSystemUncsaledTime::Update() {
    if (ps && Engine::Time::timeScale() < 0.01f) ps->Simulate(Engine::Time::unscaledDeltaTime(), true, false);
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
