/*
 * Turns a held flag, set by pointer events, into a gradual input value.
 */
#include "game/vehicle/VeltraUIController.h"

#include "engine/core/Mathf.h"
#include "engine/runtime/Time.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

void OnScreenButton::Update() {
    // With sensitivity 3 and a 0.02 s frame the step is 0.06, so an input of 0.97 is clamped to 1.
    const float step = sensitivity * Engine::Time::deltaTime();
    input = Engine::Mathf::Clamp01(input + (pressing ? step : -step));
}

void OnScreenButton::OnDisable() {
    pressing = false;
    input = 0.0f;
}

void VeltraUIController::OnPointerDown(Engine::PointerEventData&) { pressing = true; }
void VeltraUIController::OnPointerUp(Engine::PointerEventData&) { pressing = false; }

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
