// SdlInput's mouse and touch events.
#include <SDL.h>

#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/input/SdlKeyMap.h"
#include "engine/runtime/Application.h"

namespace Engine {
namespace {

// SDL gives window points from the top; the engine wants drawable pixels from the bottom.
Vector2 MousePixels(std::uint32_t windowId, int x, int y) {
    Vector2 scale{1.0f, 1.0f};
    int width = 0, height = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &width, &height);
    if (width > 0 && height > 0)
        scale = {static_cast<float>(Screen::width()) / width, static_cast<float>(Screen::height()) / height};
    return {x * scale.x, Screen::height() - 1 - y * scale.y};
}

// SDL's finger positions run 0 … 1 across the window, from the top.
Vector2 TouchPixels(float x, float y) { return {x * Screen::width(), (1.0f - y) * Screen::height()}; }

// With phone controls on a desktop the left button is a finger: it touches, moves and lifts like
// one (and is no longer mouse button 0), so everything that reads touches works with a mouse.
bool LeftButtonIsAFinger(std::uint8_t button) { return button == SDL_BUTTON_LEFT && Application::isMobilePlatform(); }

}  // namespace

void SdlInput::MouseMotion(const SDL_MouseMotionEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID) return;
    const Vector2 position = MousePixels(event.windowID, event.x, event.y);
    input_.MouseMove(position);
    if (FingerIds::Finger* finger = fingers_.Find(SDL_MOUSE_TOUCHID, 0)) {
        finger->position = position;
        input_.TouchMove(finger->id, position);
    }
}

void SdlInput::MouseButton(const SDL_MouseButtonEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID) return;
    // A click can come without a motion before it (a window that just got focus).
    const Vector2 position = MousePixels(event.windowID, event.x, event.y);
    input_.MouseMove(position);
    if (LeftButtonIsAFinger(event.button)) {
        if (event.type == SDL_MOUSEBUTTONDOWN)
            input_.TouchBegin(fingers_.Begin(SDL_MOUSE_TOUCHID, 0, position), position);
        else if (std::optional<int> id = fingers_.Lift(SDL_MOUSE_TOUCHID, 0))
            input_.TouchEnd(*id, position);
        return;
    }
    const KeyCode key = MouseButtonKey(MouseButtonFromSdl(event.button));
    const KeyHolder holder{kMouseDevice, event.button};
    event.type == SDL_MOUSEBUTTONDOWN ? keys_.Hold(key, holder) : keys_.LetGo(key, holder);
}

void SdlInput::MouseWheel(const SDL_MouseWheelEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID) return;
    // Natural scrolling flips the wheel; the engine's notches are positive away from the user.
    const float notches = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.preciseY : event.preciseY;
    if (notches != 0.0f) input_.MouseWheel(notches);
}

void SdlInput::Finger(const SDL_TouchFingerEvent& event, std::uint32_t type) {
    const Vector2 position = TouchPixels(event.x, event.y);
    if (type == SDL_FINGERDOWN) {
        input_.TouchBegin(fingers_.Begin(event.touchId, event.fingerId, position), position);
    } else if (type == SDL_FINGERMOTION) {
        if (FingerIds::Finger* finger = fingers_.Find(event.touchId, event.fingerId)) {
            finger->position = position;
            input_.TouchMove(finger->id, position);
        }
    } else if (std::optional<int> id = fingers_.Lift(event.touchId, event.fingerId)) {
        input_.TouchEnd(*id, position);
    }
}

}  // namespace Engine
