#pragma once
// Places inside a car template for the camera's cockpit and wheel views: the marker's pose in
// the car is where the camera sits. No data, no behaviour.
#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"

namespace Quarlow::Projects::Ironhowl::Cameras {

class VeltraCockpitCamera final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(VeltraCockpitCamera)
};

class VeltraWheelCamera final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(VeltraWheelCamera)
};

}  // namespace Quarlow::Projects::Ironhowl::Cameras
