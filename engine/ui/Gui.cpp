/*
 * Immediate-mode widgets that draw through the active ImmediateGui during the call. With none
 * active they draw nothing, and Button reports no click.
 */
#include "engine/ui/Gui.h"

#include "engine/core/Quaternion.h"
#include "engine/ui/ImmediateGui.h"

namespace Engine {
namespace {

// Backgrounds are multiplied by GUI's color when drawn, so white leaves them as given here.
const Color kBox{0.08f, 0.09f, 0.11f, 0.82f};
const Color kButton{0.26f, 0.28f, 0.34f, 0.92f};
const Color kButtonHover{0.36f, 0.38f, 0.46f, 0.95f};
const Color kButtonPressed{0.85f, 0.40f, 0.12f, 0.95f};

}  // namespace

void GUI::Label(const Rect& position, std::string_view text) {
    if (ImmediateGui* gui = ImmediateGui::Active()) gui->DrawText(position, text, fontSize, TextAnchor::UpperLeft, color);
}

void GUI::Box(const Rect& position, std::string_view text) {
    ImmediateGui* gui = ImmediateGui::Active();
    if (!gui) return;
    gui->DrawRect(position, kBox * color);
    if (!text.empty()) gui->DrawText(position, text, fontSize, TextAnchor::UpperCenter, color);
}

bool GUI::Button(const Rect& position, std::string_view text) {
    ImmediateGui* gui = ImmediateGui::Active();
    if (!gui) return false;
    bool hovered = false, pressed = false;
    // Has to run before drawing because it fills hovered and pressed, which choose the background;
    // pressed wins when both are set.
    const bool clicked = gui->Control(position, hovered, pressed);
    gui->DrawRect(position, (pressed ? kButtonPressed : hovered ? kButtonHover : kButton) * color);
    gui->DrawText(position, text, fontSize, TextAnchor::MiddleCenter, color);
    return clicked;
}

void GUI::DrawTexture(const Rect& position, const std::shared_ptr<Texture2D>& texture) {
    if (ImmediateGui* gui = ImmediateGui::Active(); gui && texture) gui->DrawTexture(position, texture, color);
}

void GUIUtility::RotateAroundPivot(float angle, Vector2 pivotPoint) {
    const Vector3 pivot{pivotPoint.x, pivotPoint.y, 0.0f};
    // Reads right to left: the existing matrix, pivot to the origin, turn, and back, so the pivot
    // itself stays put. Starting from identity, 90 degrees about (10, 10) takes (12, 10) through
    // (2, 0) and (0, 2) to (10, 12). Repeated calls accumulate.
    GUI::matrix = Matrix4x4::Translate(pivot) * Matrix4x4::Rotate(Quaternion::Euler(0.0f, 0.0f, angle)) *
                  Matrix4x4::Translate(-pivot) * GUI::matrix;
}

}  // namespace Engine
