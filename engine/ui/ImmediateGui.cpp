#include "engine/ui/ImmediateGui.h"

#include "engine/ui/TextMesh.h"

namespace Engine {
namespace {
ImmediateGui* g_active = nullptr;
}

ImmediateGui* ImmediateGui::Active() { return g_active; }

void ImmediateGui::Begin(const UiInputFrame& input, Vector2 screenSize) {
    drawList_.Clear();
    screen_ = screenSize;
    nextControl_ = 0;
    mouseWasDown_ = mouseDown_;
    mouseDown_ = false;
    for (const UiPointerState& p : input.pointers)
        if (p.id == kMousePointerId) mouse_ = {p.position.x, screenSize.y - p.position.y}, mouseDown_ = p.pressed;
    g_active = this;
}

void ImmediateGui::End() {
    if (!mouseDown_) activeControl_ = -1;
    if (g_active == this) g_active = nullptr;
}

Rect ImmediateGui::ToScreen(const Rect& r) const { return {r.x, screen_.y - r.y - r.height, r.width, r.height}; }

void ImmediateGui::DrawRect(const Rect& topLeftRect, const Color& color) {
    UiMesh mesh;
    const Rect r = ToScreen(topLeftRect);
    mesh.AddRect(r.min(), r.max(), {}, {1.0f, 1.0f}, Color32(color));
    drawList_.AddScreenMesh(mesh, std::nullopt);
}

void ImmediateGui::DrawText(const Rect& topLeftRect, std::string_view text, int fontSize, TextAnchor alignment,
                            const Color& color) {
    TextStyle style;
    style.fontSize = fontSize;
    style.alignment = alignment;
    style.color = color;
    UiMesh mesh;
    BuildTextMesh(mesh, text, style, ToScreen(topLeftRect), 1.0f);  // screen pixels: scale 1
    drawList_.AddScreenMesh(mesh, std::nullopt);
}

bool ImmediateGui::Control(const Rect& topLeftRect, bool& hovered, bool& pressed) {
    const int id = nextControl_++;
    hovered = topLeftRect.Contains(mouse_);
    if (mouseDown_ && !mouseWasDown_ && hovered) activeControl_ = id;
    pressed = activeControl_ == id && mouseDown_;
    return activeControl_ == id && !mouseDown_ && mouseWasDown_ && hovered;
}

}  // namespace Engine
