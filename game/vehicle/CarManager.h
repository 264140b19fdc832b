#pragma once
// The hub of one car: its controller, its effects and its rigid body, stored with the template
// (SetComponents fills them when the template is authored; nothing sets them at run time).
#include "engine/assets/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Component.h"
#include "game/effects/EFFECTS.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

class VeltraCarControllerV2;

class CarManager final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(CarManager)

    Engine::Ref<VeltraCarControllerV2> carControllerV2;
    Engine::Ref<EFFECTS> effects;
    Engine::Ref<Engine::Rigidbody> _rigidbody;

    VeltraCarControllerV2* CarControllerV2() const { return carControllerV2.Get(); }
    EFFECTS* Effects() const { return effects.Get(); }
    Engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }

    // Authoring: takes them from the components on this object.
    void SetComponents();
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
