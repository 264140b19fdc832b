#pragma once
// The second kind of on-screen driving button (see VeltraUIController.h): the same input ramp,
// told of presses and releases through OnPress, which the UI's pointer events call.
#include "engine/assets/Registry.h"
#include "engine/ui/EventData.h"
#include "game/vehicle/VeltraUIController.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

class VeltraAltUIController final : public OnScreenButton, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
    IRONHOWL_COMPONENT(VeltraAltUIController)

    void OnPress(bool isPressed);

    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
