/*
 * Gathers injected input and turns it into per-frame state. Injection changes the trackers, the
 * pending mouse, wheel and text values, or an axis's device values and overrides; PollInput then
 * moves the pending values into this frame's and calls Update for each axis. Axis and button
 * queries read the results stored by the last Update, so an injected value shows in them only
 * after the next PollInput.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"

namespace Engine {
namespace {

InputSystem* g_current = nullptr;

// Keeps the sign: 0.4 and -0.7 give -0.7. On a tie the first argument wins, so keys at 1 beat a
// device at -1.
float Stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

// The axis of that name in the table, or nullptr.
template <class Axes>
auto* Named(Axes& axes, std::string_view name) {
    auto it = std::find_if(axes.begin(), axes.end(), [&](const auto& axis) { return axis.settings.name == name; });
    return it == axes.end() ? nullptr : &*it;
}

}  // namespace

InputSystem::InputSystem(std::vector<AxisSettings> axes) {
    // Thrown before g_current is set; as a constructor that throws runs no destructor, the
    // existing system stays current.
    if (g_current) throw std::logic_error("only one Engine::InputSystem may exist at a time");
    g_current = this;
    for (AxisSettings& axis : axes) DefineAxis(std::move(axis));
}

InputSystem::~InputSystem() { g_current = nullptr; }

InputSystem* InputSystem::Current() { return g_current; }

void InputSystem::DefineAxis(AxisSettings axis) {
    // Replacing an axis also drops its device values and overrides. Adding one may move the table,
    // so AxisState pointers must not be kept across this call.
    if (AxisState* existing = Named(axes_, axis.name)) *existing = AxisState{std::move(axis)};
    else axes_.push_back(AxisState{std::move(axis)});
}

bool InputSystem::HasAxis(std::string_view name) const { return Named(axes_, name) != nullptr; }

void InputSystem::MouseMove(Vector2 position) {
    // Without a previous position the first report would count as a jump from the origin.
    if (mouseSeen_) pendingMouseDelta_ += position - mousePosition_;
    mouseSeen_ = mousePresent_ = true;
    mousePosition_ = position;
}

void InputSystem::MouseButton(int button, bool down) {
    mousePresent_ = true;
    KeyCode key = MouseButtonKey(button);
    down ? keys_.Press(key) : keys_.Release(key);
}

void InputSystem::PollInput() {
    // Keys, mouse movement and wheel are brought up to date before the axes, because Update reads
    // all three.
    keys_.Poll();
    touches_.Poll();
    // Moves add up between polls: 3 and then 4 pixels read as 7 for one frame, then 0 if the mouse
    // rests.
    mouseDelta_ = pendingMouseDelta_;
    pendingMouseDelta_ = Vector2::zero;
    scroll_ = pendingScroll_;
    pendingScroll_ = 0.0f;
    text_ = std::exchange(pendingText_, {});
    float dt = Time::unscaledDeltaTime();
    for (AxisState& axis : axes_) Update(axis, dt);
}

float InputSystem::DeviceValue(const AxisState& axis) const {
    float strongest = 0.0f;
    // The dead zone is applied to each source before comparing, so sources are not added together.
    for (auto& [source, value] : axis.analogue)
        strongest = Stronger(strongest, ApplyDeadZone(value, axis.settings.deadZone));
    return strongest;
}

void InputSystem::Update(AxisState& axis, float dt) {
    const AxisSettings& s = axis.settings;
    // The button override counts as a held positive key, so it moves a key-driven axis as well as
    // pressing the button.
    bool positive = keys_.Held(s.positive) || keys_.Held(s.altPositive) || axis.buttonOverride;
    bool negative = keys_.Held(s.negative) || keys_.Held(s.altNegative);
    float device = DeviceValue(axis);

    float keysValue = 0.0f, keysRaw = 0.0f;
    switch (s.source) {
        case AxisSource::Keys:
            // Both directions held cancel out to 0.
            keysRaw = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
            // The smoothed value is stored apart from axis.value, so a device or an override never
            // feeds into the keys' smoothing.
            keysValue = axis.smoothed = SmoothKeyAxis(axis.smoothed, keysRaw, s, dt);
            break;
        case AxisSource::MouseX: keysValue = keysRaw = mouseDelta_.x * s.sensitivity; break;
        case AxisSource::MouseY: keysValue = keysRaw = mouseDelta_.y * s.sensitivity; break;
        case AxisSource::ScrollWheel: keysValue = keysRaw = scroll_ * s.sensitivity; break;
    }
    // An override of 0 still counts, as the optional is tested for being set and not for its
    // value.
    axis.value = axis.override ? *axis.override : Stronger(keysValue, device);
    axis.raw = axis.override ? *axis.override : Stronger(keysRaw, device);
    // Saved before held is overwritten: ButtonDown and ButtonUp compare the two.
    axis.wasHeld = axis.held;
    // Only the positive side presses: a device at 0.6 does, one at -1 does not. An axis override
    // has no effect here.
    axis.held = positive || device >= kAnaloguePressPoint;
}

InputSystem::AxisState* InputSystem::Find(std::string_view name, std::string_view use) {
    if (AxisState* axis = Named(axes_, name)) return axis;
    // insert reports true only for a name not yet in the set, which limits the warning to one per
    // name, whichever call asks first.
    if (warned_.insert(std::string(name)).second)
        Debug::LogWarning("Input: no axis or button named '" + std::string(name) + "' is set up (" + std::string(use) +
                          "); it reads as 0 and not pressed");
    return nullptr;
}

bool InputSystem::SetAnalogue(std::string_view axis, std::string_view sourceId, float value) {
    AxisState* state = Find(axis, "device value");
    if (!state) return false;
    // NaN and infinity withdraw the source like 0 does, so they never reach the magnitude
    // comparison.
    if (value == 0.0f || !std::isfinite(value)) {
        if (auto it = state->analogue.find(sourceId); it != state->analogue.end()) state->analogue.erase(it);
    } else {
        state->analogue.insert_or_assign(std::string(sourceId), value);
    }
    return true;
}

bool InputSystem::SetAxisOverride(std::string_view axis, float value) {
    AxisState* state = Find(axis, "axis override");
    if (state) state->override = value;
    return state != nullptr;
}

bool InputSystem::ClearOverride(std::string_view axis) {
    AxisState* state = Find(axis, "axis override");
    if (state) state->override.reset();
    return state != nullptr;
}

bool InputSystem::SetButtonOverride(std::string_view button, bool down) {
    AxisState* state = Find(button, "button override");
    if (state) state->buttonOverride = down;
    return state != nullptr;
}

float InputSystem::Axis(std::string_view name) {
    AxisState* state = Find(name, "GetAxis");
    return state ? state->value : 0.0f;
}

float InputSystem::AxisRaw(std::string_view name) {
    AxisState* state = Find(name, "GetAxisRaw");
    return state ? state->raw : 0.0f;
}

bool InputSystem::Button(std::string_view name) {
    AxisState* state = Find(name, "GetButton");
    return state && state->held;
}

bool InputSystem::ButtonDown(std::string_view name) {
    AxisState* state = Find(name, "GetButtonDown");
    return state && state->held && !state->wasHeld;
}

bool InputSystem::ButtonUp(std::string_view name) {
    AxisState* state = Find(name, "GetButtonUp");
    return state && !state->held && state->wasHeld;
}

}  // namespace Engine
