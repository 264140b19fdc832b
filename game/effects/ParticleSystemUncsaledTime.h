#pragma once
// Keeps a particle effect (with the systems below it) moving on the pause screen: while the time
// scale is 0 it advances `ps` by the real frame time; otherwise the system runs on its own.
#include "engine/assets/Registry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Component.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

class ParticleSystemUncsaledTime final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(ParticleSystemUncsaledTime)

    // The system on the same object unless content names another.
    Engine::Ref<Engine::ParticleSystem> ps;

    void Awake() override;
    void Update() override;
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
