#pragma once
// Ready-made widgets with their child objects wired, in a dark style sized for the 1920×1080
// reference layout: what game screens, tools and tests build their UI from. Each function
// makes a new object under parent (nullptr: a root object) and returns its main component.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/TrackSelectable.h"

namespace Engine {

class Button;
class Dropdown;
class GameObject;
class Image;
class InputField;
class ScrollRect;
class Scrollbar;
class Slider;
class Text;
class Toggle;

namespace DefaultControls {

struct Palette {
    Color panel{0.10f, 0.11f, 0.14f, 0.94f};
    Color field{0.20f, 0.21f, 0.26f, 1.0f};
    Color accent{0.90f, 0.40f, 0.10f, 1.0f};
    Color text{0.96f, 0.96f, 0.96f, 1.0f};
    Color dimText{0.62f, 0.64f, 0.70f, 1.0f};
};
const Palette& palette();

// An overlay canvas with a CanvasScaler for 1920×1080 matching width and height equally.
GameObject* CreateCanvas(const std::string& name, int sortingOrder = 0);
// An empty UI object of the given size, centred in its parent.
GameObject* CreateObject(GameObject* parent, const std::string& name, Vector2 size = {100.0f, 100.0f});
Image* CreateImage(GameObject* parent, const std::string& name, const Color& color, Vector2 size = {100.0f, 100.0f});
Image* CreatePanel(GameObject* parent, const std::string& name);  // fills the parent
Text* CreateText(GameObject* parent, const std::string& name, const std::string& text, int fontSize = 32,
                 Vector2 size = {400.0f, 60.0f});
Button* CreateButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 size = {320.0f, 88.0f});
Toggle* CreateToggle(GameObject* parent, const std::string& name, const std::string& label, Vector2 size = {360.0f, 64.0f});
Slider* CreateSlider(GameObject* parent, const std::string& name, Vector2 size = {420.0f, 40.0f});
Scrollbar* CreateScrollbar(GameObject* parent, const std::string& name, TrackDirection direction,
                           Vector2 size = {28.0f, 300.0f});
Dropdown* CreateDropdown(GameObject* parent, const std::string& name, const std::vector<std::string>& options,
                         Vector2 size = {360.0f, 80.0f});
InputField* CreateInputField(GameObject* parent, const std::string& name, const std::string& placeholder,
                             Vector2 size = {420.0f, 80.0f});
// A clipped viewport ("Viewport", with a RectMask2D) holding an empty "Content" that fills it.
ScrollRect* CreateScrollView(GameObject* parent, const std::string& name, Vector2 size = {500.0f, 600.0f});

}  // namespace DefaultControls
}  // namespace Engine
