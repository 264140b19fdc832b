#pragma once
// Scenery: turns its object every frame to face `player`.
#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

class lookAt final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(lookAt)

    Engine::Ref<Engine::GameObject> player;

    void Update() override;
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
