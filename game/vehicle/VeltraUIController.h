#pragma once
// The on-screen driving buttons (gas, brake, left, right, handbrake, boost). While pressed a
// button's input climbs towards 1 at `sensitivity` per second, once released it falls back
// towards 0 at the same rate, so it reaches full input after a third of a second; the car reads
// `input` every frame. VeltraUIController is pressed and released by the UI's pointer events; its
// twin VeltraAltUIController is told both through one call that carries a bool.
#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"
#include "engine/ui/EventData.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

class OnScreenButton : public Engine::Component {
public:
    float input = 0.0f;
    float sensitivity = 3.0f;
    bool pressing = false;

    void Update() override;

protected:
    // A hidden button lets go at once: the finger it lost never keeps it held.
    void OnDisable() override;
};

class VeltraUIController final : public OnScreenButton, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
    IRONHOWL_COMPONENT(VeltraUIController)

    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
