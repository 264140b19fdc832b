#pragma once
// What the UI reads from the input devices each frame: where the pointers are (the mouse and
// every touching finger) and whether they are pressed, the scroll wheel, typed text and the
// editing keys. A UiInputSource fills it; ReadEngineInput is the one over Engine::Input.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"

namespace Engine {

// Pointer ids: the mouse, then fingers by their finger id (0 and up).
inline constexpr int kMousePointerId = -1;

struct UiPointerState {
    int id = kMousePointerId;
    Vector2 position;  // screen pixels, origin lower left
    bool pressed = false;
};

enum class UiKey { Backspace, Delete, Left, Right, Up, Down, Home, End, Enter, Escape, Tab, A, C, V, X, Y, Z };

struct UiKeyPress {
    UiKey key;
    bool shift = false;
    bool control = false;
};

struct UiInputFrame {
    // Pointers present this frame; one that disappears is released where it was last seen.
    std::vector<UiPointerState> pointers;
    Vector2 scrollDelta;  // wheel notches (y up)
    std::string text;     // typed this frame, UTF-8
    std::vector<UiKeyPress> keys;
};

using UiInputSource = std::function<void(UiInputFrame&)>;

// The mouse (once the InputSystem has seen one), the touches, the wheel and the editing keys from
// Engine::Input.
void ReadEngineInput(UiInputFrame& frame);

}  // namespace Engine
