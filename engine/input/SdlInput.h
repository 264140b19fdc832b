#pragma once
// SDL2's devices feeding the InputSystem: keyboard (by physical key position), typed text,
// mouse, touches, game controllers (see ControllerInput) and acceleration. It knows nothing of
// the window: whoever pumps SDL's events hands them to HandleEvent (the renderer does, through
// its event sink), and sizes come from Screen.
//
// Conventions: mouse and touch positions are drawable pixels with the origin bottom left, like
// Input.mousePosition (SDL's window points are scaled up on high-density screens; the top pixel
// row is height − 1). Fingers get small ids that stay fixed for one touch (FingerIds). Mouse
// events that SDL makes up from touches are dropped: the touches themselves arrive. With phone
// controls on a desktop (Application::isMobilePlatform) the left mouse button is a finger instead.
// Acceleration is a pad's accelerometer while one reports, else the tilt keys (TiltKeys).
// When the window loses focus every key, button, stick and finger is let go (no stuck keys).
//
// As an engine system, add it after the InputSystem: its PollInput frees lifted finger ids and
// sets this frame's acceleration from the keys the InputSystem has just polled.
#include <cstdint>
#include <memory>

#include "engine/input/ControllerInput.h"
#include "engine/input/FingerIds.h"
#include "engine/input/HeldKeys.h"
#include "engine/runtime/Runtime.h"

union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_MouseMotionEvent;
struct SDL_MouseButtonEvent;
struct SDL_MouseWheelEvent;
struct SDL_TouchFingerEvent;

namespace Engine {

class InputSystem;

class SdlInput final : public EngineSystem {
public:
    explicit SdlInput(InputSystem& input);
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Starts SDL's game-controller subsystem (pads already plugged in then arrive as "added"
    // events) and watches the window's focus, which the renderer's event sink does not pass on.
    // Windowed runs only: events fed to HandleEvent work without it. False, with a warning, when
    // SDL cannot start its controllers (keyboard, mouse and touch still work).
    bool OpenDevices();

    // One SDL event of any kind; the ones that are not input are ignored.
    void HandleEvent(const SDL_Event& event);
    // Lets go of every key, mouse button, pad input and finger.
    void ReleaseAll();

    void PollInput() override;

    int PadCount() const { return controllers_.PadCount(); }

private:
    class Devices;  // SDL subsystems and the focus watch, while OpenDevices holds them

    void Key(const SDL_KeyboardEvent& event);
    void MouseMotion(const SDL_MouseMotionEvent& event);
    void MouseButton(const SDL_MouseButtonEvent& event);
    void MouseWheel(const SDL_MouseWheelEvent& event);
    void Finger(const SDL_TouchFingerEvent& event, std::uint32_t type);

    InputSystem& input_;
    // Declared before the pads so that they close before SDL's controller subsystem stops.
    std::unique_ptr<Devices> devices_;
    HeldKeys keys_;
    ControllerInput controllers_;
    FingerIds fingers_;
    float keyTilt_ = 0.0f;
};

}  // namespace Engine
