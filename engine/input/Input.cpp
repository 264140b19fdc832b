/*
 * Forwards the game's queries to the current InputSystem, looked up again on every call, and falls
 * back to idle values when there is none. Mouse buttons are read as keys, through the KeyCode that
 * MouseButtonKey gives, so they share the key tracker's held, down and up states.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace Engine {
namespace {

// Null before an InputSystem is built and after it is destroyed, which is why callers test it
// first.
InputSystem* System() { return InputSystem::Current(); }

}  // namespace

float Input::GetAxis(std::string_view axisName) { return System() ? System()->Axis(axisName) : 0.0f; }
float Input::GetAxisRaw(std::string_view axisName) { return System() ? System()->AxisRaw(axisName) : 0.0f; }
bool Input::GetButton(std::string_view buttonName) { return System() && System()->Button(buttonName); }
bool Input::GetButtonDown(std::string_view buttonName) { return System() && System()->ButtonDown(buttonName); }
bool Input::GetButtonUp(std::string_view buttonName) { return System() && System()->ButtonUp(buttonName); }

bool Input::GetKey(KeyCode key) { return System() && System()->Keys().Held(key); }
bool Input::GetKeyDown(KeyCode key) { return System() && System()->Keys().Down(key); }
bool Input::GetKeyUp(KeyCode key) { return System() && System()->Keys().Up(key); }
bool Input::anyKey() { return System() && System()->Keys().AnyHeld(); }

bool Input::mousePresent() { return System() && System()->MousePresent(); }
Vector3 Input::mousePosition() { return System() ? Vector3(System()->MousePosition()) : Vector3::zero; }
bool Input::GetMouseButton(int button) { return GetKey(MouseButtonKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseButtonKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseButtonKey(button)); }

const std::vector<Touch>& Input::touches() {
    // Returned by reference, so the empty list has to outlive the call.
    static const std::vector<Touch> none;
    return System() ? System()->Touches() : none;
}
int Input::touchCount() { return static_cast<int>(touches().size()); }
Touch Input::GetTouch(int index) {
    const std::vector<Touch>& all = touches();
    // The index is tested for being negative before the size comparison, and the touch is returned
    // as a copy, which later frames do not change.
    return index >= 0 && index < static_cast<int>(all.size()) ? all[index] : Touch{};
}

const std::string& Input::inputString() {
    static const std::string none;
    return System() ? System()->InputString() : none;
}

Vector3 Input::acceleration() { return System() ? System()->Acceleration() : Vector3::zero; }

}  // namespace Engine
