#pragma once
// The immediate-mode pass for components' OnGUI: labels, boxes and buttons drawn on top of every
// canvas, in screen pixels with the origin at the top left (y down), as debug overlays expect.
// Calls outside the GUI pass of a running UiSystem draw nothing (and Button returns false).
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"

namespace Engine {

class GUI {
public:
    // Tints everything drawn after it is set.
    static inline Color color = Color::white;
    static inline int fontSize = 16;

    static void Label(const Rect& position, std::string_view text);
    static void Box(const Rect& position, std::string_view text = {});
    // True in the frame a mouse press that began on it is released on it.
    static bool Button(const Rect& position, std::string_view text);
};

}  // namespace Engine
