#pragma once
// A mouse-driven orbit round a target: the horizontal mouse axis turns it round, the vertical one
// tilts it between yMinLimit and yMaxLimit degrees, at `distance` metres.
#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Transform.h"

namespace Quarlow::Projects::Ironhowl::Cameras {

class VeltraCameraOrbit final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(VeltraCameraOrbit)

    Engine::Ref<Engine::Transform> target;
    float distance = 10.0f;
    float xSpeed = 250.0f;
    float ySpeed = 120.0f;
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    float x = 0.0f;  // yaw, degrees
    float y = 0.0f;  // pitch, degrees

    void Start() override;
    void LateUpdate() override;

    // Brings angle into -360..360 by one turn, then clamps it to min..max.
    static float ClampAngle(float angle, float min, float max);
};

}  // namespace Quarlow::Projects::Ironhowl::Cameras
