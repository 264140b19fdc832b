/*
 * Lets tests drive SdlInput without a real device. The static builders each fill in one SDL_Event,
 * Send hands it straight to sdl_, and a following Frame lets the runtime's systems run before the
 * test reads Input. SdlInput writes into the fixture's input_, so the results are read through the
 * same Input calls as in tests without SDL. Screen size is shared by the whole process, so the
 * fixture sets it on entry and puts a fixed size back on exit.
 */
#pragma once
// The input test runtime with SdlInput after the InputSystem, fed with hand-made SDL events (no
// SDL_Init, no window, no real pad), on an 800×600 screen.
#include <SDL.h>

#include <cstring>
#include <string_view>

#include "InputFixture.h"
#include "engine/input/SdlInput.h"
#include "engine/runtime/Application.h"

namespace Engine::Testing {

class SdlInputTest : public InputTest {
protected:
    // Mouse events are in pixels of this screen and finger events in fractions of it. Tests that
    // expect a y measured from the bottom work it out as kHeight - 1 - y, so 50 becomes 549.
    static constexpr int kWidth = 800, kHeight = 600;
    SdlInputTest() {
        Screen::SetSize(kWidth, kHeight);
        // The base constructor has already added input_, which puts sdl_ after it in the runtime.
        runtime_.AddSystem(&sdl_);
    }
    ~SdlInputTest() override { Screen::SetSize(1280, 720); }

    void Send(const SDL_Event& event) { sdl_.HandleEvent(event); }

    // Sets the scancode, the key's physical place, and no keycode, so code under test has to look
    // keys up by scancode.
    static SDL_Event Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        return e;
    }
    static SDL_Event Text(std::string_view utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // Copies no terminator, so the text must be shorter than SDL's 32-byte array, with a byte
        // to spare for the zero.
        std::memcpy(e.text.text, utf8.data(), utf8.size());
        return e;
    }
    // which is the mouse's id. SDL gives SDL_TOUCH_MOUSEID to mouse events it makes up from
    // touches, so a test can pass that to imitate one.
    static SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x, e.motion.y = y;
        return e;
    }
    static SDL_Event MouseButton(Uint8 button, bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x, e.button.y = y;
        return e;
    }
    static SDL_Event Wheel(float notches, bool flipped = false) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseY = notches;
        // The whole-number field loses fractions, as it does for a smooth wheel: 0.5 notches give
        // preciseY 0.5 and y 0.
        e.wheel.y = static_cast<Sint32>(notches);
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        return e;
    }
    // Finger ids as some drivers give them: large and arbitrary.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x, e.tfinger.y = y;
        return e;
    }
    static SDL_Event FocusLost() {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        return e;
    }
    static SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, float value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = static_cast<Uint8>(axis);
        // value runs from -1 to 1. The scale is 32767 both ways, so -1 gives -32767 and the result
        // always fits in a Sint16; 0.5 gives 16383.
        e.caxis.value = static_cast<Sint16>(value * SDL_JOYSTICK_AXIS_MAX);
        return e;
    }
    static SDL_Event PadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = pad;
        e.cbutton.button = static_cast<Uint8>(button);
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        return e;
    }
    static SDL_Event PadRemoved(SDL_JoystickID pad) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERDEVICEREMOVED;
        // For a removal SDL puts the joystick's instance id here, the same id that the axis and
        // button events carry.
        e.cdevice.which = pad;
        return e;
    }
    // An accelerometer reading in SDL's terms: m/s², the force holding the pad up.
    static SDL_Event PadAccelerometer(SDL_JoystickID pad, float x, float y, float z) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERSENSORUPDATE;
        e.csensor.which = pad;
        e.csensor.sensor = SDL_SENSOR_ACCEL;
        e.csensor.data[0] = x, e.csensor.data[1] = y, e.csensor.data[2] = z;
        return e;
    }

    // Holds on to input_, which belongs to the base class and so is built before sdl_ and
    // destroyed after it.
    SdlInput sdl_{input_};
};

}  // namespace Engine::Testing
