/*
 * Finds the car's controller, effects and rigid body on its own object and stores them for the
 * getters to hand out.
 */
#include "game/vehicle/CarManager.h"

#include "engine/runtime/GameObject.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

void CarManager::SetComponents() {
    carControllerV2 = gameObject()->GetComponent<VeltraCarControllerV2>();
    effects = gameObject()->GetComponent<EFFECTS>();
    _rigidbody = gameObject()->GetComponent<Engine::Rigidbody>();
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
