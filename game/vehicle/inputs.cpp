// Driver inputs: the keyboard and game-pad axes (keys and pads share the axes, the stronger
// one wins), and the front wheels' steering that every input reader ends with.
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/runtime/Time.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

void VeltraCarControllerV2::KeyboardControlling() {
    float motor = Engine::Input::GetAxis("Vertical");
    if (changingGear) motor = Engine::Mathf::Clamp(motor, -1.0f, 0.0f);
    motorInput = motor;
    steerInput = Engine::Mathf::Lerp(steerInput, Engine::Input::GetAxis("Horizontal"), Engine::Time::deltaTime() * 10.0f);
    boostInput = Engine::Input::GetButton("Fire2") ? 1.5f : 1.0f;
    SteerFrontWheels(steerInput * steerAngle);
}

void VeltraCarControllerV2::SteerFrontWheels(float angle) {
    // A template with a missing wheel or a broken tuning value leaves the steering as it is.
    if (FrontLeftWheelCollider && FrontRightWheelCollider && std::isfinite(angle))
        FrontLeftWheelCollider->steerAngle = FrontRightWheelCollider->steerAngle = angle;
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
