#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiInput.h"

namespace Engine {

void ReadEngineInput(UiInputFrame& frame) {
    if (!InputSystem::Current()) return;
    // No mouse, no mouse pointer: it would hover whatever sits in the corner, and cost a hit test each frame.
    if (Input::mousePresent())
        frame.pointers.push_back({kMousePointerId, Input::mousePosition().xy(), Input::GetMouseButton(0)});
    for (const Touch& touch : Input::touches()) {
        const bool lifted = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        frame.pointers.push_back({touch.fingerId, touch.position, !lifted});
    }
    // Input reports the wheel only through the "Mouse ScrollWheel" axis, whose default
    // sensitivity makes a notch 0.1; the UI counts notches.
    constexpr float kNotchesPerAxisUnit = 10.0f;
    frame.scrollDelta = {0.0f, Input::GetAxisRaw("Mouse ScrollWheel") * kNotchesPerAxisUnit};
    frame.text = Input::inputString();

    static constexpr struct {
        KeyCode code;
        UiKey key;
    } kKeys[] = {{KeyCode::Backspace, UiKey::Backspace}, {KeyCode::Delete, UiKey::Delete},   {KeyCode::LeftArrow, UiKey::Left},
                 {KeyCode::RightArrow, UiKey::Right},    {KeyCode::UpArrow, UiKey::Up},      {KeyCode::DownArrow, UiKey::Down},
                 {KeyCode::Home, UiKey::Home},           {KeyCode::End, UiKey::End},         {KeyCode::Return, UiKey::Enter},
                 {KeyCode::KeypadEnter, UiKey::Enter},   {KeyCode::Escape, UiKey::Escape},   {KeyCode::Tab, UiKey::Tab},
                 {KeyCode::A, UiKey::A},                 {KeyCode::C, UiKey::C},             {KeyCode::V, UiKey::V},
                 {KeyCode::X, UiKey::X},                 {KeyCode::Y, UiKey::Y},             {KeyCode::Z, UiKey::Z}};
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    const bool control = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    for (const auto& k : kKeys)
        if (Input::GetKeyDown(k.code)) frame.keys.push_back({k.key, shift, control});
}

}  // namespace Engine
