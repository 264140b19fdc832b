#pragma once
// A named input axis, which is also a named button. Key-driven axes move toward their target
// at `sensitivity` units per second and fall back to 0 at `gravity` units per second, so a tap
// steers a little and a hold steers fully; `snap` makes a reversal start from 0 instead of
// sweeping through the old direction. Device values (sticks, triggers) are raw.
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace Engine {

enum class AxisSource {
    Keys,    // the positive and negative keys (plus device values)
    MouseX,  // mouse movement this frame, pixels × sensitivity
    MouseY,
    ScrollWheel,  // wheel notches this frame × sensitivity
};

struct AxisSettings {
    std::string name;
    AxisSource source = AxisSource::Keys;
    // The positive keys are also the button of this name.
    KeyCode positive = KeyCode::None;
    KeyCode negative = KeyCode::None;
    KeyCode altPositive = KeyCode::None;
    KeyCode altNegative = KeyCode::None;
    float gravity = 3.0f;
    float sensitivity = 3.0f;
    // Device values up to this magnitude read 0; above it they are rescaled to reach 1 at 1.
    float deadZone = 0.0f;
    bool snap = false;
};

// One frame of key smoothing: from `current` toward `target` (-1, 0 or 1) over dt seconds.
float SmoothKeyAxis(float current, float target, const AxisSettings& axis, float dt);
// A device value with the axis's dead zone applied.
float ApplyDeadZone(float value, float deadZone);

// The game's axes: "Horizontal", "Vertical", "Fire1", "Fire2", "Jump", "VeltraShiftUp",
// "VeltraShiftDown", "Mouse X", "Mouse Y", "Mouse ScrollWheel".
std::vector<AxisSettings> DefaultAxes();

}  // namespace Engine
