#pragma once
// Game controllers through SDL's controller API, whose built-in mapping database gives common
// pads one layout (A/B/X/Y, shoulders, triggers, sticks, d-pad). A pad opens when it is plugged
// in (pads present at start-up arrive the same way) and closes when it is pulled out; whatever
// it held is released then, so a pulled pad never leaves a stick or button stuck.
//
// Mapping (sources are named "pad<instance id> …", one per stick, trigger pair and button, so
// keys and other pads combine with them by largest magnitude):
//   left stick      "Horizontal" (right +) and "Vertical" (up +), dead zone 0.15 rescaled
//   triggers        "Vertical": right trigger − left trigger (throttle; brake, then reverse)
//   d-pad           "Horizontal" / "Vertical" ±1
//   A "Jump" (handbrake), B "Fire2" (boost), X "Fire1", Y key C (next camera)
//   right / left shoulder "VeltraShiftUp" / "VeltraShiftDown"; Start and Back key Escape (pause)
//   every button also holds KeyCode::JoystickButton<SDL button number> (0 … 15)
//
// The accelerometer of a pad that has one is switched on and read in the phone convention (see
// Acceleration).
#include <array>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Vector3.h"

union SDL_Event;
struct _SDL_GameController;

namespace Engine {

class HeldKeys;
class InputSystem;

class ControllerInput {
public:
    static constexpr float kStickDeadZone = 0.15f;
    // Worn triggers do not always spring back to exactly 0.
    static constexpr float kTriggerDeadZone = 0.05f;

    ControllerInput(InputSystem& input, HeldKeys& keys) : input_(input), keys_(keys) {}
    ~ControllerInput();
    ControllerInput(const ControllerInput&) = delete;
    ControllerInput& operator=(const ControllerInput&) = delete;

    // Takes the SDL_CONTROLLER… events (and warns about joysticks SDL has no mapping for); others
    // are ignored. Events of a pad that was never opened here count all the same.
    void HandleEvent(const SDL_Event& event);
    // Every pad back to rest, as if its sticks, triggers and buttons were let go (focus lost: SDL
    // sends a background window no pad events, so held values would go stale).
    void ReleaseAll();

    // The accelerometer of the pad that reported last, in g with x right, y up and z toward the
    // player, giving the direction of gravity as a phone does: a pad held level in front of the
    // player reads (0, −1, 0), and rolling it to the right (right grip down) makes x positive.
    // Empty while no pad with an accelerometer reports.
    std::optional<Vector3> Acceleration() const;
    int PadCount() const { return static_cast<int>(pads_.size()); }

private:
    struct Pad {
        std::string source;                     // "pad3"
        _SDL_GameController* handle = nullptr;  // null for a pad known only by its events
        std::array<float, 6> axes{};            // SDL_GameControllerAxis order, -1 … 1
        std::optional<Vector3> acceleration;
    };
    Pad& PadFor(int instanceId);
    void Open(int deviceIndex);
    void Close(int instanceId);
    void MoveAxis(int instanceId, int axis, int value);
    void Button(int instanceId, int button, bool down);
    void Sense(int instanceId, int sensor, const float* data);
    // Feeds the pad's sticks and triggers to the axes.
    void PublishAxes(const Pad& pad);
    void Rest(int instanceId, Pad& pad);

    InputSystem& input_;
    HeldKeys& keys_;
    std::map<int, Pad> pads_;
    int lastSensorPad_ = -1;
};

}  // namespace Engine
