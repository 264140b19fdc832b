/*
 * Both pointer events end in OnPress, which only sets the pressing flag; the inherited Update does
 * the ramping.
 */
#include "game/vehicle/VeltraAltUIController.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

void VeltraAltUIController::OnPress(bool isPressed) { pressing = isPressed; }

void VeltraAltUIController::OnPointerDown(Engine::PointerEventData&) { OnPress(true); }
void VeltraAltUIController::OnPointerUp(Engine::PointerEventData&) { OnPress(false); }

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
