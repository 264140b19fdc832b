#pragma once
// Turns a string into glyph quads for a box: picks the face for the style, finds the best-fit
// size when asked, lays the text out in screen pixels of the canvas's scale (so glyphs are
// rasterized at the size they appear) and converts the quads back to layout units. Shared by the
// Text widget and the immediate GUI pass.
#include <memory>
#include <string_view>

#include "engine/core/Rect.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiMesh.h"

namespace Engine {

struct TextStyle {
    std::shared_ptr<Font> font;  // null: Font::Default()
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool richText = true;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    Color color = Color::white;
};

// A laid-out text with what is needed to map its pixel positions into the box's units.
struct TextGeometry {
    TextLayoutResult layout;
    Rect box;
    float pixelScale = 1.0f;
    int fontSize = 0;  // the size used (the best fit when enabled)
    Vector2 ToLocal(Vector2 pixels) const { return box.min() + pixels / pixelScale; }
};

TextGeometry BuildTextMesh(UiMesh& mesh, std::string_view text, const TextStyle& style, const Rect& box, float pixelScale);

}  // namespace Engine
