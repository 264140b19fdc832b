/*
 * Computes axis values: key-driven axes ease at a set rate, device values lose their dead zone,
 * and a table supplies the default axes. The functions keep no state, so the caller must carry the
 * current value from frame to frame.
 */
#include "engine/input/VirtualAxis.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace Engine {

float SmoothKeyAxis(float current, float target, const AxisSettings& axis, float dt) {
    if (target == 0.0f) return Mathf::MoveTowards(current, 0.0f, axis.gravity * dt);
    // With a sensitivity of 3, a snap axis at -0.6 that gets target 1 over 0.02 s restarts at 0
    // and ends this step at 0.06, not at -0.54.
    if (axis.snap && current * target < 0.0f) current = 0.0f;
    return Mathf::MoveTowards(current, target, axis.sensitivity * dt);
}

float ApplyDeadZone(float value, float deadZone) {
    float magnitude = std::fabs(value);
    if (magnitude <= deadZone) return 0.0f;
    // Keeps the divisor below above zero. Values returned here are raw and not capped at 1.
    if (deadZone <= 0.0f || deadZone >= 1.0f) return value;
    // Measuring from the zone's edge avoids a jump there: with a dead zone of 0.2, an input of
    // -0.6 becomes -(0.6 - 0.2) / 0.8 = -0.5.
    return std::copysign(std::fmin((magnitude - deadZone) / (1.0f - deadZone), 1.0f), value);
}

std::vector<AxisSettings> DefaultAxes() {
    auto steer = [](std::string name, KeyCode positive, KeyCode negative, KeyCode altPositive, KeyCode altNegative) {
        return AxisSettings{.name = std::move(name),
                            .positive = positive,
                            .negative = negative,
                            .altPositive = altPositive,
                            .altNegative = altNegative,
                            .snap = true};
    };
    // Buttons use huge rates: they read 0 or 1 at once, as a button should.
    auto button = [](std::string name, KeyCode key, KeyCode alt) {
        // At 1000 units a second, a frame of 1 ms or longer covers the whole way between 0 and 1.
        return AxisSettings{
            .name = std::move(name), .positive = key, .altPositive = alt, .gravity = 1000.0f, .sensitivity = 1000.0f};
    };
    auto mouse = [](std::string name, AxisSource source) {
        return AxisSettings{.name = std::move(name), .source = source, .sensitivity = 0.1f};
    };
    return {
        steer("Horizontal", KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::D, KeyCode::A),
        steer("Vertical", KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::W, KeyCode::S),
        button("Fire1", KeyCode::LeftControl, KeyCode::Mouse0),
        button("Fire2", KeyCode::LeftAlt, KeyCode::Mouse1),
        button("Jump", KeyCode::Space, KeyCode::None),
        // C, E and L are the camera, detonation and lights keys; Control and Alt are Fire1/Fire2.
        button("VeltraShiftUp", KeyCode::LeftShift, KeyCode::PageUp),
        button("VeltraShiftDown", KeyCode::Z, KeyCode::PageDown),
        mouse("Mouse X", AxisSource::MouseX),
        mouse("Mouse Y", AxisSource::MouseY),
        mouse("Mouse ScrollWheel", AxisSource::ScrollWheel),
    };
}

}  // namespace Engine
