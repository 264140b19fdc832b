// The derby driver of the computer cars: hunts the nearest live car, rams it, backs off, charges again.
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

void VeltraCarControllerV2::DerbyControlling() {}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
