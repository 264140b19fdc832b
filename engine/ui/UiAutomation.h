#pragma once
// What automation scripts do to the UI, through the same event system as a player's pointer:
// a click is a real press and release at the widget's centre, so whatever covers the widget
// (a blocking panel, an open list) takes it instead. Uses its own pointer id, so it does not
// disturb the mouse's hover state. Lays canvases out first, so it works right after building UI.
#include <string>
#include <string_view>

#include "engine/core/Vector2.h"

namespace Engine {

class GameObject;
class Text;

class UiAutomation {
public:
    static constexpr int kPointerId = -100;

    // A UI object by name, by path from a root ("Canvas/Panel/Play"), or by path below any
    // active canvas ("Panel/Play"); active objects only.
    static GameObject* Find(std::string_view nameOrPath);
    // The centre of the object's rectangle in screen pixels.
    static Vector2 ScreenCenter(GameObject* object);

    // Presses and releases at the object's centre; false when the object is missing or inactive,
    // or when something else is the topmost target there (the click went to that instead).
    static bool Click(GameObject* object);
    // Presses at from, moves in steps, releases at to (screen pixels).
    static void Drag(Vector2 from, Vector2 to, int steps = 8);
    // Types into the selected object (a focused input field); false when nothing takes text.
    static bool Type(std::string_view utf8);
    // The first active Text showing exactly this (or, failing that, containing it).
    static Text* FindText(std::string_view content);
    // The text of the object's Text, or of the first Text below it.
    static std::string ReadText(GameObject* object);
};

}  // namespace Engine
