#pragma once
// Lays a string out in a box: UTF-8 decoding, optional colour tags (<color=#rrggbb[aa]> or
// <color=name> … </color>), explicit and word-wrapped line breaks, kerning, the nine
// alignments, line spacing and vertical truncation. Works in pixels of the size it is given, so
// the quads built from it match the glyphs rasterized at that size. Without a face (a missing
// font) every visible character is a placeholder box of the usual proportions.
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace Engine {

class FontFace;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    FontFace* face = nullptr;
    float pixelSize = 14.0f;
    Vector2 extents;  // the box in pixels; text is placed relative to its lower left corner
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool richText = true;
    Color color = Color::white;
};

struct PlacedGlyph {
    int glyph = 0;  // face glyph index; -1 for a placeholder box
    Vector2 pen;    // on the baseline, relative to the box's lower left, pixels
    float advance = 0.0f;
    Color color;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // visible characters only (no spaces or line breaks)
    // Pen position before each code point of the displayed text, and after the last one.
    std::vector<Vector2> carets;
    float lineHeight = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
    // Widest line and the height of all lines (truncated ones included).
    Vector2 size;
    // Whether every line is within the box's width and every line within its height.
    bool fits = true;
};

TextLayoutResult LayoutText(std::string_view utf8, const TextSettings& settings);

}  // namespace Engine
