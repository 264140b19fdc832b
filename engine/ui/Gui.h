#pragma once
// The immediate-mode pass for components' OnGUI: labels, boxes and buttons drawn on top of every
// canvas, in screen pixels with the origin at the top left (y down), as debug overlays expect.
// Calls outside the GUI pass of a running UiSystem draw nothing (and Button returns false).
#include <memory>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace Engine {

class Texture2D;

class GUI {
public:
    // Tints everything drawn after it is set.
    static inline Color color = Color::white;
    static inline int fontSize = 16;
    // Transforms what is drawn after it is set (GUI pixels, y down); hit tests of Button ignore it.
    static inline Matrix4x4 matrix{};

    static void Label(const Rect& position, std::string_view text);
    static void Box(const Rect& position, std::string_view text = {});
    // True in the frame a mouse press that began on it is released on it.
    static bool Button(const Rect& position, std::string_view text);
    // The whole texture stretched over the rectangle; nothing for a null texture.
    static void DrawTexture(const Rect& position, const std::shared_ptr<Texture2D>& texture);
};

class GUIUtility {
public:
    // Turns GUI::matrix by angle degrees (clockwise on the screen) about a point in GUI pixels.
    static void RotateAroundPivot(float angle, Vector2 pivotPoint);
};

}  // namespace Engine
