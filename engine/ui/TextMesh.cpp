/*
 * Turns text into coloured quads appended to a UiMesh. BuildTextMesh settles the font size, lays
 * the text out in pixels, bakes the glyphs into the shared atlas and maps each quad back to layout
 * units through the TextGeometry it returns. BestFit's trial layouts and the final layout both
 * take their settings from SettingsFor, so the size that won the search is laid out the same way
 * again. Existing vertices are kept, so clearing the mesh is up to the caller.
 */
#include "engine/ui/TextMesh.h"

#include <cmath>
#include <vector>

#include "engine/render/Texture2D.h"

namespace Engine {
namespace {

TextSettings SettingsFor(const TextStyle& style, FontFace* face, int fontSize, const Rect& box, float pixelScale) {
    TextSettings s;
    s.face = face;
    // A whole number of pixels, because glyphs are baked at this value cast to int; the floor of 1
    // covers very small scales. Font size 14 at scale 1.25 gives 17.5, which becomes 18.
    s.pixelSize = std::max(1.0f, std::round(static_cast<float>(fontSize) * pixelScale));
    s.extents = box.size() * pixelScale;
    s.alignment = style.alignment;
    s.horizontalOverflow = style.horizontalOverflow;
    s.verticalOverflow = style.verticalOverflow;
    s.lineSpacing = style.lineSpacing;
    s.richText = style.richText;
    s.color = style.color;
    return s;
}

// The largest size in minSize..maxSize whose text fits the box (minSize when none does).
int BestFit(std::string_view text, const TextStyle& style, FontFace* face, const Rect& box, float pixelScale) {
    // Binary search that relies on smaller sizes fitting whenever a larger one does. With 10..40
    // it tries 25 first, then 33 if that fitted or 17 if not. Swapped limits are put in order.
    int lo = std::min(style.minSize, style.maxSize), hi = std::max(style.minSize, style.maxSize), best = lo;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (LayoutText(text, SettingsFor(style, face, mid, box, pixelScale)).fits) best = mid, lo = mid + 1;
        else hi = mid - 1;
    }
    return best;
}

}  // namespace

TextGeometry BuildTextMesh(UiMesh& mesh, std::string_view text, const TextStyle& style, const Rect& box, float pixelScale) {
    const std::shared_ptr<Font>& font = style.font ? style.font : Font::Default();
    FontFace* face = font->Face(style.fontStyle);
    TextGeometry geometry;
    geometry.box = box;
    geometry.pixelScale = pixelScale;
    geometry.fontSize = style.bestFit ? BestFit(text, style, face, box, pixelScale) : style.fontSize;
    const TextSettings settings = SettingsFor(style, face, geometry.fontSize, box, pixelScale);
    geometry.layout = LayoutText(text, settings);

    if (!face) {  // placeholder boxes for a font that could not be loaded
        for (const PlacedGlyph& g : geometry.layout.glyphs) {
            // Leaves a tenth of the advance free on both sides so that neighbouring boxes stay
            // apart: an advance of 10 draws from 1 to 9.
            const Vector2 lo = g.pen + Vector2{g.advance * 0.1f, 0.0f};
            const Vector2 hi = g.pen + Vector2{g.advance * 0.9f, geometry.layout.ascent * 0.9f};
            mesh.AddRect(geometry.ToLocal(lo), geometry.ToLocal(hi), {}, {1.0f, 1.0f}, Color32(Color::magenta.WithAlpha(g.color.a)));
        }
        return geometry;
    }
    // Bake first: a growing atlas keeps its slots but changes size, so texture coordinates are
    // computed once every glyph is in.
    const int pixelSize = static_cast<int>(settings.pixelSize);
    std::vector<BakedGlyph> baked;
    baked.reserve(geometry.layout.glyphs.size());
    for (const PlacedGlyph& g : geometry.layout.glyphs) baked.push_back(face->Bake(g.glyph, pixelSize));
    const auto& texture = GlyphAtlas::Shared().texture();
    const Vector2 texel{1.0f / static_cast<float>(texture->width()), 1.0f / static_cast<float>(texture->height())};
    mesh.texture = texture;
    mesh.pixelSnap = true;
    for (size_t i = 0; i < baked.size(); ++i) {
        const BakedGlyph& b = baked[i];
        // A glyph with nothing to draw adds no quad but keeps its entry in baked, so index i still
        // pairs with the layout's glyph i.
        if (b.empty) continue;
        const Vector2 size{static_cast<float>(b.slot.width), static_cast<float>(b.slot.height)};
        const Vector2 lo = geometry.layout.glyphs[i].pen + b.offset;
        const Vector2 uv0 = Vector2{static_cast<float>(b.slot.x), static_cast<float>(b.slot.y)} * texel;
        mesh.AddRect(geometry.ToLocal(lo), geometry.ToLocal(lo + size), uv0, uv0 + size * texel,
                     Color32(geometry.layout.glyphs[i].color));
    }
    return geometry;
}

}  // namespace Engine
