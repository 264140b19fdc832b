#pragma once
// Scenery: turns its object slowly about its own up axis (0.05° a frame), like a wind vane.
#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

class wind_rot final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(wind_rot)

    void Update() override;
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
