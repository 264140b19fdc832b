#pragma once
// The engine's input state. Devices (and the automation runner) inject events and values at
// any time on the main thread; PollInput turns everything received since the previous frame
// into this frame's keys, edges, touches and axes, which Input reads. Axes smooth on unscaled
// frame time, so menus keep working while the game is paused.
//
// Keyboard and devices share an axis without fighting: each device source (a stick, a trigger)
// sets its own value, and the axis reads whichever of the smoothed keys and the device values
// has the largest magnitude. A script's axis override beats both until it is cleared.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/KeyTracker.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchTracker.h"
#include "engine/input/VirtualAxis.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

class InputSystem : public EngineSystem {
public:
    // Device values at or above this count as a press of the axis's button (a trigger on "Fire2").
    static constexpr float kAnaloguePressPoint = 0.5f;

    explicit InputSystem(std::vector<AxisSettings> axes = DefaultAxes());
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The one that Input reads; one input system exists at a time.
    static InputSystem* Current();

    // Adds an axis, or replaces the one of that name (its state starts again from 0).
    void DefineAxis(AxisSettings axis);
    bool HasAxis(std::string_view name) const;

    void PollInput() override;

    // Injection. Mouse positions are screen pixels, origin bottom left (y grows upward).
    void KeyDown(KeyCode key) { keys_.Press(key); }
    void KeyUp(KeyCode key) { keys_.Release(key); }
    void MouseMove(Vector2 position);
    void MouseButton(int button, bool down);
    void MouseWheel(float notches) {
        mousePresent_ = true;
        pendingScroll_ += notches;
    }
    void TouchBegin(int fingerId, Vector2 position) { touches_.Begin(fingerId, position); }
    void TouchMove(int fingerId, Vector2 position) { touches_.Move(fingerId, position); }
    void TouchEnd(int fingerId, Vector2 position) { touches_.End(fingerId, position, false); }
    void TouchCancel(int fingerId, Vector2 position) { touches_.End(fingerId, position, true); }
    void SetAcceleration(Vector3 acceleration) { acceleration_ = acceleration; }
    // Typed text, UTF-8 (a keyboard's text events, a script's typing); the next frame reads it.
    void TypeText(std::string_view utf8) { pendingText_ += utf8; }
    // A device's value for an axis; 0 withdraws it. sourceId tells devices apart ("pad0 left x").
    // False (and a warning, once) for an axis that does not exist.
    bool SetAnalogue(std::string_view axis, std::string_view sourceId, float value);
    // Holds an axis at a value (both smoothed and raw) until ClearOverride.
    bool SetAxisOverride(std::string_view axis, float value);
    bool ClearOverride(std::string_view axis);
    // Holds a button as if its positive key were down (the axis of that name follows too).
    bool SetButtonOverride(std::string_view button, bool down);

    // This frame's state, as Input reports it. Unknown names warn once each and read 0/false.
    float Axis(std::string_view name);
    float AxisRaw(std::string_view name);
    bool Button(std::string_view name);
    bool ButtonDown(std::string_view name);
    bool ButtonUp(std::string_view name);
    const KeyTracker& Keys() const { return keys_; }
    const std::vector<Touch>& Touches() const { return touches_.Touches(); }
    Vector2 MousePosition() const { return mousePosition_; }
    // A mouse exists once it reported a position, a button or the wheel (phones and headless runs have none).
    bool MousePresent() const { return mousePresent_; }
    Vector3 Acceleration() const { return acceleration_; }
    const std::string& InputString() const { return text_; }

private:
    struct AxisState {
        AxisSettings settings;
        float smoothed = 0.0f;  // the keys' part
        std::map<std::string, float, std::less<>> analogue;
        std::optional<float> override;
        bool buttonOverride = false;
        float value = 0.0f, raw = 0.0f;
        bool held = false, wasHeld = false;
    };
    void Update(AxisState& axis, float dt);
    float DeviceValue(const AxisState& axis) const;
    // The axis, or nullptr after warning (once per name) that `use` found no such axis.
    AxisState* Find(std::string_view name, std::string_view use);

    // Looked up by name several times per car per frame. A handful of axes in one contiguous table,
    // mostly told apart by the names' lengths, scan faster than a tree or a hash table walks.
    std::vector<AxisState> axes_;
    std::set<std::string, std::less<>> warned_;
    KeyTracker keys_;
    TouchTracker touches_;
    Vector2 mousePosition_;
    bool mouseSeen_ = false;  // the first position gives no movement
    bool mousePresent_ = false;
    Vector2 pendingMouseDelta_, mouseDelta_;
    float pendingScroll_ = 0.0f, scroll_ = 0.0f;
    std::string pendingText_, text_;
    Vector3 acceleration_;
};

}  // namespace Engine
