/*
 * Collects a frame's immediate-mode drawing into a draw list and works out which control a press
 * belongs to. Begin has to come first: it clears the list, samples the pointer, restarts the
 * control numbers and makes this object the active pass, which End closes. The draw calls build
 * small meshes in screen pixels and send them through Add, while Control compares this frame's
 * button state with the last one to find clicks.
 */
#include "engine/ui/ImmediateGui.h"

#include "engine/ui/Gui.h"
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
    // Saved before mouseDown_ is reset, as Control needs both to see a press or release begin.
    mouseWasDown_ = mouseDown_;
    mouseDown_ = false;
    const UiPointerState* finger = nullptr;
    for (const UiPointerState& p : input.pointers) {
        if (p.id == kMousePointerId)
            mouse_ = {p.position.x, screenSize.y - p.position.y}, mouseDown_ = p.pressed;
        else if (!finger)
            finger = &p;
    }
    // A finger's last frame reports it lifted where it was: that release clicks like the mouse's.
    if (!mouseDown_ && finger) mouse_ = {finger->position.x, screenSize.y - finger->position.y}, mouseDown_ = finger->pressed;
    GUI::matrix = Matrix4x4{};
    g_active = this;
}

void ImmediateGui::End() {
    // Cleared here and not in Control, which still needs the id in the frame of the release. A
    // press released elsewhere is forgotten here too.
    if (!mouseDown_) activeControl_ = -1;
    if (g_active == this) g_active = nullptr;
}

// On a screen 600 high, y 10 with height 30 becomes a lower edge at 560.
Rect ImmediateGui::ToScreen(const Rect& r) const { return {r.x, screen_.y - r.y - r.height, r.width, r.height}; }

void ImmediateGui::DrawRect(const Rect& topLeftRect, const Color& color) {
    UiMesh mesh;
    const Rect r = ToScreen(topLeftRect);
    mesh.AddRect(r.min(), r.max(), {}, {1.0f, 1.0f}, Color32(color));
    Add(mesh);
}

void ImmediateGui::DrawTexture(const Rect& topLeftRect, const std::shared_ptr<Texture2D>& texture, const Color& color) {
    UiMesh mesh;
    mesh.texture = texture;
    const Rect r = ToScreen(topLeftRect);
    mesh.AddRect(r.min(), r.max(), {0.0f, 0.0f}, {1.0f, 1.0f}, Color32(color));
    Add(mesh);
}

void ImmediateGui::Add(const UiMesh& mesh) {
    if (GUI::matrix == Matrix4x4{}) {
        drawList_.AddScreenMesh(mesh, std::nullopt);
        return;
    }
    // GUI::matrix works in GUI pixels (y down); the mesh is in screen pixels (y up).
    const Matrix4x4 flip = Matrix4x4::Translate({0.0f, screen_.y, 0.0f}) * Matrix4x4::Scale({1.0f, -1.0f, 1.0f});
    // The flip is its own inverse: y 500 on a screen 600 high becomes 100, is transformed, and is
    // flipped back.
    drawList_.AddMesh(mesh, flip * GUI::matrix * flip, Color::white, std::nullopt);
}

void ImmediateGui::DrawText(const Rect& topLeftRect, std::string_view text, int fontSize, TextAnchor alignment,
                            const Color& color) {
    TextStyle style;
    style.fontSize = fontSize;
    style.alignment = alignment;
    style.color = color;
    UiMesh mesh;
    BuildTextMesh(mesh, text, style, ToScreen(topLeftRect), 1.0f);  // screen pixels: scale 1
    Add(mesh);
}

bool ImmediateGui::Control(const Rect& topLeftRect, bool& hovered, bool& pressed) {
    // Taken even when the pointer is elsewhere, so that the controls after it keep their numbers.
    const int id = nextControl_++;
    hovered = topLeftRect.Contains(mouse_);
    // Only a fresh press counts, so sliding onto a control with the button held doesn't activate
    // it. Where controls overlap, the later call takes the press.
    if (mouseDown_ && !mouseWasDown_ && hovered) activeControl_ = id;
    pressed = activeControl_ == id && mouseDown_;
    return activeControl_ == id && !mouseDown_ && mouseWasDown_ && hovered;
}

}  // namespace Engine
