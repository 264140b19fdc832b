// Driver inputs on phones (and with --touch on a desktop): the two kinds of on-screen buttons,
// tilt steering and the on-screen steering wheel. Its drawing and the developer overlay are in
// touch_gui.cpp.
#include <cmath>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"
#include "engine/input/Input.h"
#include "engine/runtime/Application.h"  // Screen
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "game/vehicle/TouchButtons.h"
#include "game/vehicle/VeltraAltUIController.h"
#include "game/vehicle/VeltraCarControllerV2.h"
#include "game/vehicle/VeltraMobileButtons.h"
#include "game/vehicle/VeltraUIController.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

using Engine::Mathf::Clamp;
using Engine::Vector2;

namespace {

constexpr float kWheelDeadRadius = 20.0f;  // pixels round the wheel's centre where a finger turns nothing

// A button the scene lacks reads as not pressed.
float InputOf(const OnScreenButton* button) { return button ? button->input : 0.0f; }

// The button readers' shared steps, on the buttons of either kind.
void DriveByButtons(VeltraCarControllerV2& car, const TouchButtons& buttons) {
    // A gear change cuts the gas but not the brake: gas 1 and brake 0.4 give 0.6 normally and −0.4
    // during the change.
    const float gas = car.changingGear ? 0.0f : InputOf(buttons.gas);
    car.motorInput = gas - InputOf(buttons.brake);
    // Tilt writes steerInput itself in MobileSteeringInputs, and the wheel steers from its own
    // angle, so the arrows must not write it in those modes.
    if (!car.useAccelerometerForSteer && !car.steeringWheelControl)
        car.steerInput = InputOf(buttons.right) - InputOf(buttons.left);
    car.mobileHandbrake = InputOf(buttons.handbrake) > 0.1f;
    // Up to half pressed there is no boost; 0.6 gives 1.2, and 0.75 or more gives the full 1.5.
    // Without the button boostInput keeps its value.
    if (buttons.boost) car.boostInput = Clamp(buttons.boost->input * 2.0f, 1.0f, 1.5f);
}

// The finger's angle from straight up, 0 … 180 on either side.
float FingerAngle(Vector2 position, Vector2 centre) { return Vector2::Angle({0.0f, 1.0f}, position - centre); }

}  // namespace

// Gathers one kind's buttons so that callers needn't know which kind is in use. The values are
// positional, so both returns must list gas, brake, left, right, handbrake and boost in that
// order. The pointers are looked up afresh on each call.
TouchButtons TouchButtons::Of(const VeltraCarControllerV2& car, VeltraCarControllerV2::MobileGUIType kind) {
    if (kind == VeltraCarControllerV2::MobileGUIType::AltUIController)
        return {car.gasPedal.Get(), car.brakePedal.Get(), car.leftArrow.Get(), car.rightArrow.Get(), car.handbrakeGui.Get(),
                car.boostGui.Get()};
    return {car.gasPedalUI.Get(), car.brakePedalUI.Get(), car.leftArrowUI.Get(), car.rightArrowUI.Get(), car.handbrakeUI.Get(),
            car.boostUI.Get()};
}

void VeltraCarControllerV2::UIControlling() { DriveByButtons(*this, TouchButtons::Of(*this, MobileGUIType::UIController)); }

void VeltraCarControllerV2::AltUIControlling() {
    DriveByButtons(*this, TouchButtons::Of(*this, MobileGUIType::AltUIController));
}

// Tilt wins over the wheel, and the wheel over the arrows. The arrows' steerInput comes from the
// button readers, so one of them has to run first.
void VeltraCarControllerV2::MobileSteeringInputs() {
    if (useAccelerometerForSteer) {
        steerInput = Engine::Input::acceleration().x * gyroTiltMultiplier;
        // Tilt times the multiplier can go past 1, hence the clamp: with steerAngle 40, an input
        // of 0.6 steers 24 degrees and 1.6 stops at 40.
        SteerFrontWheels(Clamp(steerInput * steerAngle, -steerAngle, steerAngle));
    } else if (steeringWheelControl) {
        // A right turn is negative on the wheel, so the sign is flipped: −135 of a maximum 270
        // with steerAngle 40 gives +20. A maximum of 0 gives no finite angle, and SteerFrontWheels
        // ignores it.
        SteerFrontWheels(steerAngle * (-steeringWheelsteerAngle / steeringWheelMaximumsteerAngle));
    } else {
        SteerFrontWheels(Clamp(steerAngle * steerInput, -steerAngle, steerAngle));
    }
}

void VeltraCarControllerV2::SteeringWheelControlling() {
    if (steeringWheelIsTouching) {
        // A finger that left while the wheel was not read (switched off, or the car not driven)
        // lets go too, or the wheel would stay held by nobody and never centre again.
        bool present = false;
        // The finger is followed by its id, so other fingers on the pedals don't turn the wheel.
        // On release its last position still counts for this call.
        for (const Engine::Touch& touch : Engine::Input::touches()) {
            if (touch.fingerId != touchId) continue;
            present = true;
            touchPos = touch.position;
            if (touch.phase == Engine::TouchPhase::Ended || touch.phase == Engine::TouchPhase::Canceled)
                steeringWheelIsTouching = false;
        }
        if (!present) steeringWheelIsTouching = false;
        const float angle = FingerAngle(touchPos, steeringWheelWheelCenter);
        // Close to the centre a tiny movement swings the angle widely, so the wheel holds still
        // there.
        if (Vector2::Distance(touchPos, steeringWheelWheelCenter) > kWheelDeadRadius) {
            // The angle from the top grows clockwise on the right half and anticlockwise on the
            // left; turning right is negative.
            const float delta = angle - steeringWheelOldAngle;
            // On the right half, moving from 60 to 70 degrees subtracts 10; on the left half,
            // moving from 70 to 60 also subtracts 10. Both are clockwise, so both turn right.
            steeringWheelsteerAngle += touchPos.x > steeringWheelWheelCenter.x ? -delta : delta;
            steeringWheelsteerAngle = Clamp(steeringWheelsteerAngle, -steeringWheelMaximumsteerAngle, steeringWheelMaximumsteerAngle);
        }
        // Updated inside the dead radius too, so a finger leaving it doesn't add the whole angle
        // it swept there in one jump.
        steeringWheelOldAngle = angle;
        // While held, and in the call that releases it, the wheel doesn't centre; that begins with
        // the next call.
        return;
    }

    const float screenHeight = static_cast<float>(Engine::Screen::height());
    for (const Engine::Touch& touch : Engine::Input::touches()) {
        if (touch.phase != Engine::TouchPhase::Began) continue;
        // Touches count y from the bottom and the rectangle from the top: on a screen 1080 high, a
        // touch at 100 is tested at 980.
        if (!steeringWheelTextureRect.Contains({touch.position.x, screenHeight - touch.position.y})) continue;
        steeringWheelIsTouching = true;
        // Taking the grab point as the starting angle keeps the wheel from jumping to the finger.
        // If several fingers land on it at once, the last in the list holds it.
        steeringWheelOldAngle = FingerAngle(touch.position, steeringWheelWheelCenter);
        touchId = touch.fingerId;
    }
    if (Engine::Mathf::Approximately(steeringWheelsteerAngle, 0.0f)) return;
    const float step = steeringWheelResetPosspeed * Engine::Time::deltaTime();
    // A step larger than the remaining angle ends at exactly 0 instead of swinging past it. With a
    // step of 6, 50 becomes 44, −50 becomes −44 and 4 becomes 0.
    steeringWheelsteerAngle = step > std::abs(steeringWheelsteerAngle)
                                  ? 0.0f
                                  : steeringWheelsteerAngle - Engine::Mathf::Sign(steeringWheelsteerAngle) * step;
}

// Stores the brake's home, to which DrawMobileGUI returns it after tilt steering has moved it. The
// brake's slot must be filled before this runs.
void VeltraCarControllerV2::MobileGUI() {
    if (!mobileController) return;
    // The home position is read before the canvas has necessarily laid the buttons out.
    Engine::Canvas::ForceUpdateCanvases();
    if (OnScreenButton* brakeButton = TouchButtons::Of(*this, _mobileControllerType).brake)
        defbrakePedalPosition = brakeButton->transform()->position();
}

void VeltraCarControllerV2::SteeringWheelInit() {
    const float screenWidth = static_cast<float>(Engine::Screen::width());
    const float screenHeight = static_cast<float>(Engine::Screen::height());
    // The wheel's side in pixels: with the setting at 256 it is the screen width over 2.7, about
    // 711 on a screen 1920 wide.
    _steeringWheelGuiScale = screenWidth / 2.7f * steeringWheelGuiScale / 256.0f;
    steeringWheelIsTouching = false;
    steeringWheelTextureRect = {steeringWheelXOffset + _steeringWheelGuiScale / screenWidth,
                                screenHeight - _steeringWheelGuiScale - steeringWheelYOffset, _steeringWheelGuiScale,
                                _steeringWheelGuiScale};
    // The centre is turned back to y from the bottom, as touches are. Height 1080, side 711 and y
    // offset 30 put the rectangle's top at 339 and the centre at 385.5, which is 30 plus half the
    // side.
    steeringWheelWheelCenter = {steeringWheelTextureRect.x + steeringWheelTextureRect.width * 0.5f,
                                screenHeight - steeringWheelTextureRect.y - steeringWheelTextureRect.height * 0.5f};
    steeringWheelsteerAngle = 0.0f;
}

void VeltraCarControllerV2::FindMobileButtons() {
    const VeltraMobileButtons* buttons = Engine::World::Get().FindObjectOfType<VeltraMobileButtons>();
    // The slots keep whatever they held before.
    if (!buttons) {
        Engine::Debug::LogWarning("VeltraCarControllerV2 on '" + gameObject()->name() +
                                  "': the scene has no VeltraMobileButtons; the on-screen buttons do nothing");
        return;
    }
    // The button class is deduced from the slot, so one lambda serves both kinds. A missing object
    // or component empties the slot, which later reads as not pressed.
    auto take = [](const Engine::Ref<Engine::GameObject>& object, auto& slot) {
        using Button = std::remove_pointer_t<decltype(slot.Get())>;
        slot = object ? object->GetComponent<Button>() : nullptr;
    };
    // Boost is optional: a scene without that button leaves the boost slot untouched instead of
    // emptying it.
    const bool boost = static_cast<bool>(buttons->boostButton);
    // Only the chosen kind's slots are filled, so _mobileControllerType must be set before this
    // call.
    if (_mobileControllerType == MobileGUIType::AltUIController) {
        take(buttons->gasButton, gasPedal);
        take(buttons->brakeButton, brakePedal);
        take(buttons->leftButton, leftArrow);
        take(buttons->rightButton, rightArrow);
        take(buttons->handbrakeButton, handbrakeGui);
        if (boost) take(buttons->boostButton, boostGui);
    } else {
        take(buttons->gasButton, gasPedalUI);
        take(buttons->brakeButton, brakePedalUI);
        take(buttons->leftButton, leftArrowUI);
        take(buttons->rightButton, rightArrowUI);
        take(buttons->handbrakeButton, handbrakeUI);
        if (boost) take(buttons->boostButton, boostUI);
    }
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
