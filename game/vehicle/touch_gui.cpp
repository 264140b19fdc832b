// The on-screen drawing of the driver inputs, every GUI pass while the car is driven outside the
// menu: which on-screen buttons show and where, the steering wheel, and the developer overlay.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Rect.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Gui.h"
#include "engine/ui/UiScreen.h"
#include "game/vehicle/DemoOverlay.h"
#include "game/vehicle/TouchButtons.h"
#include "game/vehicle/VeltraCarControllerV2.h"
#include "game/vehicle/VeltraUIController.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

using Engine::GUI;
using Engine::Rect;

namespace {

constexpr float kOverlayWidth = 250.0f;
constexpr float kOverlayMargin = 10.0f;
constexpr float kLineHeight = 18.0f;
constexpr float kBarLength = 100.0f;  // pixels at full throttle or full brake
constexpr float kBarHeight = 10.0f;
constexpr float kButtonHeight = 40.0f;
constexpr float kGap = 4.0f;

// The state is compared first, so an object is switched only when its visibility changes, not on
// every GUI pass.
void Show(OnScreenButton* button, bool visible) {
    if (button && button->gameObject()->activeSelf() != visible) button->gameObject()->SetActive(visible);
}

// Rounded up; + 0 turns the −0 of a small negative value into 0.
std::string Whole(float value) { return Engine::NumberFormat::FormatInvariant(std::ceil(value) + 0.0f); }

void Bar(const Rect& rect, float fraction, const Engine::Color& color) {
    // A negative fraction becomes 0 and draws nothing; 0.6 draws 60 pixels.
    const float length = Engine::Mathf::Clamp01(fraction) * kBarLength;
    if (length <= 0.0f) return;
    // The GUI colour is shared by later drawing, so it is put back afterwards.
    const Engine::Color old = GUI::color;
    GUI::color = color;
    GUI::DrawTexture({rect.x, rect.y, length, rect.height}, Engine::Texture2D::whiteTexture());
    GUI::color = old;
}

}  // namespace

void VeltraCarControllerV2::DrawMobileGUI() {
    // Font size is shared GUI state as well, and is restored on the way out for whatever draws
    // next.
    const int oldFontSize = GUI::fontSize;
    GUI::fontSize = 12;
    if (mobileController) {
        const TouchButtons buttons = TouchButtons::Of(*this, _mobileControllerType);
        if (useAccelerometerForSteer) {
            Show(buttons.handbrake, true);
            // With the arrows hidden, the brake takes the left arrow's place. Its home position
            // stays in defbrakePedalPosition for the way back.
            if (buttons.brake && buttons.left) buttons.brake->transform()->SetPosition(buttons.left->transform()->position());
            // Tilt and the wheel can't both be on: a wheel switched on during tilt is off again at
            // the next pass, which matches the order in MobileSteeringInputs.
            steeringWheelControl = false;
        } else {
            Show(buttons.gas, true);
            Show(buttons.handbrake, true);
            if (_mobileControllerType == MobileGUIType::UIController) Show(buttons.brake, true);
            // Undoes the move made for tilt. MobileGUI must have stored the home position before
            // the first pass, or the brake would go to whatever the field holds.
            if (buttons.brake) buttons.brake->transform()->SetPosition(defbrakePedalPosition);
        }
        // Tilt and the wheel both steer without the arrows.
        const bool arrows = !useAccelerometerForSteer && !steeringWheelControl;
        Show(buttons.left, arrows);
        Show(buttons.right, arrows);
        if (steeringWheelControl) {
            // The rotation applies to everything drawn after it, so the matrix is restored before
            // the developer overlay is drawn.
            const Engine::Matrix4x4 saved = GUI::matrix;
            // The angle is negated because a right turn is stored as negative. The pivot is the
            // rectangle's centre moved by the set offset.
            Engine::GUIUtility::RotateAroundPivot(-steeringWheelsteerAngle, steeringWheelTextureRect.center() + steeringWheelPivotPos);
            if (steeringWheelTexture) GUI::DrawTexture(steeringWheelTextureRect, steeringWheelTexture->texture());
            GUI::matrix = saved;
        }
    }
    if (demoGUI) DrawDemoGUI();
    GUI::fontSize = oldFontSize;
}

// Builds text only and takes the tilt as an argument, so it needs no input device or GUI. It gives
// 4 to 11 lines, depending on which wheels exist, and DrawDemoGUI sizes its box by that count.
std::vector<std::string> DemoOverlayLines(const VeltraCarControllerV2& car, Engine::Vector3 tilt) {
    using Engine::NumberFormat;
    std::vector<std::string> lines = {
        "Engine RPM : " + Whole(car.engineRPM),
        "speed : " + Whole(car.speed),
        "Horizontal Tilt : " + NumberFormat::FormatInvariant(tilt.x),
        "Vertical Tilt : " + NumberFormat::FormatInvariant(tilt.y),
    };
    // Any type other than FWD shows the rear wheels.
    const bool front = car._wheelTypeChoise == VeltraCarControllerV2::WheelType::FWD;
    const Engine::WheelCollider* left = (front ? car.FrontLeftWheelCollider : car.RearLeftWheelCollider).Get();
    const Engine::WheelCollider* right = (front ? car.FrontRightWheelCollider : car.RearRightWheelCollider).Get();
    // Both wheels of the axle are needed; with one missing, its six lines are left out together.
    if (left && right) {
        lines.insert(lines.end(), {"Left Wheel RPM : " + Whole(left->rpm()), "Right Wheel RPM : " + Whole(right->rpm()),
                                   "Left Wheel Torque : " + Whole(left->motorTorque),
                                   "Right Wheel Torque : " + Whole(right->motorTorque),
                                   "Left Wheel brake : " + Whole(left->brakeTorque),
                                   "Right Wheel brake : " + Whole(right->brakeTorque)});
    }
    if (car.FrontLeftWheelCollider) lines.push_back("Steer Angle : " + Whole(car.FrontLeftWheelCollider->steerAngle));
    return lines;
}

void VeltraCarControllerV2::DrawDemoGUI() {
    const std::vector<std::string> lines = DemoOverlayLines(*this, Engine::Input::acceleration());
    const float width = kOverlayWidth - 2.0f * kOverlayMargin;
    // Keeps the box one margin from the right edge: a screen 1280 wide gives x = 1020.
    const float x = Engine::UiScreen::size().x - kOverlayWidth - kOverlayMargin;
    // Room for the two buttons drawn at the end; it has to follow the same mobileController test
    // as they do.
    const float phoneButtons = mobileController ? 2.0f * (kButtonHeight + kGap) : 0.0f;
    // Eleven lines on a phone need 20 + 198 + 28 + 88 = 334 pixels. A row added below needs its
    // height added here too.
    const float height = 2.0f * kOverlayMargin + lines.size() * kLineHeight + 2.0f * (kBarHeight + kGap) + phoneButtons;
    const Engine::Color old = GUI::color;
    GUI::color = Engine::Color::black;
    GUI::Box({x, kOverlayMargin, kOverlayWidth, height});
    GUI::color = old;

    // The row starts one margin inside the box, and its y then runs on through labels, bars and
    // buttons, so their order sets the layout.
    Rect row{x + kOverlayMargin, 2.0f * kOverlayMargin, width, kLineHeight};
    for (const std::string& line : lines) {
        GUI::Label(row, line);
        row.y += kLineHeight;
    }
    // Throttle and brake share motorInput with opposite signs, so at most one of the two bars has
    // a length.
    Bar({row.x, row.y, kBarLength, kBarHeight}, motorInput, Engine::Color::blue);
    row.y += kBarHeight + kGap;
    Bar({row.x, row.y, kBarLength, kBarHeight}, -motorInput, Engine::Color::red);
    row.y += kBarHeight + kGap;
    if (!mobileController) return;
    row.height = kButtonHeight;
    // These flags are the ones the input readers use, so a press changes the real steering and not
    // just the display.
    if (GUI::Button(row, "Use Accelerometer \n For Steer")) useAccelerometerForSteer = !useAccelerometerForSteer;
    row.y += kButtonHeight + kGap;
    if (GUI::Button(row, "Use Steering Wheel")) steeringWheelControl = !steeringWheelControl;
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
