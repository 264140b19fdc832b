// Driver inputs on phones: the on-screen buttons, tilt steering, the on-screen steering wheel and
// the developer overlay.
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

void VeltraCarControllerV2::UIControlling() {}
void VeltraCarControllerV2::AltUIControlling() {}
void VeltraCarControllerV2::MobileSteeringInputs() {}
void VeltraCarControllerV2::SteeringWheelControlling() {}
void VeltraCarControllerV2::MobileGUI() {}
void VeltraCarControllerV2::SteeringWheelInit() {}
void VeltraCarControllerV2::DrawMobileGUI() {}
void VeltraCarControllerV2::FindMobileButtons() {}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
