#pragma once
// SDL's numbering of keys and mouse buttons in the engine's terms.
#include "engine/input/KeyCode.h"

namespace Engine {

// The engine key at a physical key position (an SDL scancode), whatever the layout says is
// printed on it: W is the key above S on an AZERTY keyboard too, so WASD driving works
// everywhere. KeyCode::None for keys the engine does not name.
KeyCode KeyCodeFromScancode(int scancode);

// An SDL mouse button (SDL_BUTTON_LEFT …) as the engine's button number (0 left, 1 right,
// 2 middle, 3 and 4 the side buttons); -1 for none.
int MouseButtonFromSdl(int sdlButton);

}  // namespace Engine
