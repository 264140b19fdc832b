/*
 * Turns the widget's text and style fields into a mesh and keeps the layout that the build
 * returns. ContentChanged compares the fields with the snapshot in built_, OnPopulateMesh builds
 * mesh and geometry_ together, and geometry() calls Mesh before it hands the layout out.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"

namespace Engine {

// The reference points at the member that the next build overwrites, so copy what must outlast it.
// Without a canvas the scale is 1.
const TextGeometry& Text::geometry() {
    const Canvas* canvas = Canvas::RootOf(*gameObject());
    Mesh(canvas ? canvas->scaleFactor() : 1.0f);  // rebuilds only what is stale
    return geometry_;
}

TextStyle Text::style() const {
    TextStyle s;
    s.font = font;
    s.fontSize = fontSize;
    s.fontStyle = fontStyle;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.lineSpacing = lineSpacing;
    s.richText = supportRichText;
    s.bestFit = resizeTextForBestFit;
    s.minSize = resizeTextMinSize;
    s.maxSize = resizeTextMaxSize;
    s.color = color;
    return s;
}

// Has a side effect: answering true also stores the new snapshot, so a second call without changes
// answers false. A true answer must therefore lead to a rebuild.
bool Text::ContentChanged() {
    // Comparing the string costs less than a missed change: texts are short.
    if (built_.text == text && built_.font == font.get() && built_.fontSize == fontSize && built_.fontStyle == fontStyle &&
        built_.alignment == alignment && built_.horizontalOverflow == horizontalOverflow &&
        built_.verticalOverflow == verticalOverflow && built_.lineSpacing == lineSpacing &&
        built_.supportRichText == supportRichText && built_.resizeTextForBestFit == resizeTextForBestFit &&
        built_.resizeTextMinSize == resizeTextMinSize && built_.resizeTextMaxSize == resizeTextMaxSize &&
        built_.atlasChanges == GlyphAtlas::changes())
        return false;
    // The values follow the field order of Inputs; a new input belongs in the struct, in the
    // comparison above and here.
    built_ = {text, font.get(), fontSize, fontStyle, alignment, horizontalOverflow, verticalOverflow, lineSpacing,
              supportRichText, resizeTextForBestFit, resizeTextMinSize, resizeTextMaxSize, GlyphAtlas::changes()};
    return true;
}

void Text::OnPopulateMesh(UiMesh& mesh, const Rect& rect, float pixelScale) {
    geometry_ = BuildTextMesh(mesh, text, style(), rect, pixelScale);
}

}  // namespace Engine
