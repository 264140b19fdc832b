#pragma once
// A car's own chase-camera distance and height: the chase camera on the main camera takes them
// whenever this component becomes enabled (unless the camera follows another car), and the view
// switcher on every change of view.
#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"

namespace Quarlow::Projects::Ironhowl::Cameras {

class VeltraCarCameraConfig final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(VeltraCarCameraConfig)

    float distance = 10.0f;
    float height = 5.0f;

    void OnEnable() override;
};

}  // namespace Quarlow::Projects::Ironhowl::Cameras
