#pragma once
// The state behind GUI: one draw list a frame, built between BeginGui and EndGui, and which
// control the mouse pressed (controls are told apart by their order of calls in the frame).
// Without a pressed mouse the first finger works the controls, so they answer a touchscreen too.
// Drawing follows GUI::matrix, which every pass starts as the identity.
#include <memory>

#include "engine/core/Rect.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiInput.h"

namespace Engine {

class ImmediateGui {
public:
    // The pass that GUI calls draw into, or nullptr outside one.
    static ImmediateGui* Active();

    void Begin(const UiInputFrame& input, Vector2 screenSize);
    void End();
    const UiDrawList& drawList() const { return drawList_; }

    void DrawRect(const Rect& topLeftRect, const Color& color);
    void DrawText(const Rect& topLeftRect, std::string_view text, int fontSize, TextAnchor alignment, const Color& color);
    void DrawTexture(const Rect& topLeftRect, const std::shared_ptr<Texture2D>& texture, const Color& color);
    // Advances the control counter; returns whether this control was clicked.
    bool Control(const Rect& topLeftRect, bool& hovered, bool& pressed);

private:
    Rect ToScreen(const Rect& topLeftRect) const;
    // A mesh in screen pixels, through GUI::matrix.
    void Add(const UiMesh& mesh);

    UiDrawList drawList_;
    Vector2 screen_;
    Vector2 mouse_{-1.0f, -1.0f};  // top left origin; off screen until a pointer shows up
    bool mouseDown_ = false;
    bool mouseWasDown_ = false;
    int nextControl_ = 0;
    int activeControl_ = -1;  // pressed, until released
};

}  // namespace Engine
