#include "engine/assets/Registry.h"
#include "game/vehicle/ControllerFields.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

void RegisterDamageFields() {
    using C = VeltraCarControllerV2;
    Engine::Registry::Component<C>();
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
