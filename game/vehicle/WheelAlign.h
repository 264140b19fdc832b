#pragma once
// Keeps a wheel model on the ground under its wheel collider in the menu showroom, where the car
// controller does no physics work. The model follows the collider's steering but does not spin.
#include "engine/assets/Registry.h"
#include "engine/physics/WheelCollider.h"
#include "engine/runtime/Component.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

class WheelAlign final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(WheelAlign)

    bool active = false;
    Engine::Ref<Engine::WheelCollider> CorrespondingCollider;

    void Start() override;
    void Update() override;
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
