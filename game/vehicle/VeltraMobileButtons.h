#pragma once
// The game scene's on-screen driving buttons: the objects that carry the button components of
// both kinds (VeltraUIController, VeltraAltUIController), which the player's car takes at its
// start. The controls show only with phone controls (a phone, or --touch on a desktop).
#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

class VeltraMobileButtons final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(VeltraMobileButtons)

    Engine::Ref<Engine::GameObject> gasButton;
    Engine::Ref<Engine::GameObject> brakeButton;
    Engine::Ref<Engine::GameObject> leftButton;
    Engine::Ref<Engine::GameObject> rightButton;
    Engine::Ref<Engine::GameObject> handbrakeButton;
    Engine::Ref<Engine::GameObject> boostButton;  // may be empty

    void Awake() override;
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
