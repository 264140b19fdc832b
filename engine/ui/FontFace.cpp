/*
 * Wraps one parsed stb_truetype font together with its caches. FromBytes reads the vertical
 * metrics in font units, and Scale converts such units to pixels for both layout and rasterizing.
 * Bake draws a glyph once per pixel size into the shared atlas and reuses the slot until the atlas
 * restart count moves.
 */
#include "engine/ui/FontFace.h"

#include <stb_truetype.h>

namespace Engine {

std::unique_ptr<FontFace> FontFace::FromBytes(std::vector<uint8_t> bytes, std::string name) {
    // The face takes the bytes before parsing because stb_truetype keeps a pointer into the buffer
    // and does not copy it; bytes_ must stay unchanged as long as info_ is used.
    std::unique_ptr<FontFace> face(new FontFace(std::move(bytes), std::move(name)));
    // Empty input takes the same failure path as bytes without a recognisable font, for which stb
    // returns -1.
    const int offset = face->bytes_.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->bytes_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(face->info_.get(), face->bytes_.data(), offset)) return nullptr;
    stbtt_GetFontVMetrics(face->info_.get(), &face->ascent_, &face->descent_, &face->lineGap_);
    return face;
}

FontFace::FontFace(std::vector<uint8_t> bytes, std::string name)
    : bytes_(std::move(bytes)), name_(std::move(name)), info_(std::make_unique<stbtt_fontinfo>()) {}

// Defined here because the header only forward-declares stbtt_fontinfo, and unique_ptr needs the
// full type to delete it.
FontFace::~FontFace() = default;

float FontFace::Scale(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(info_.get(), pixelSize); }

int FontFace::GlyphIndex(char32_t codepoint) const {
    auto it = glyphIndex_.find(codepoint);
    if (it == glyphIndex_.end())
        it = glyphIndex_.emplace(codepoint, stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint))).first;
    return it->second;
}

float FontFace::Advance(int glyph, float pixelSize) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), glyph, &advance, &bearing);
    return static_cast<float>(advance) * Scale(pixelSize);
}

float FontFace::Kerning(int left, int right, float pixelSize) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(info_.get(), left, right)) * Scale(pixelSize);
}

const BakedGlyph& FontFace::Bake(int glyph, int pixelSize) {
    // Fetched before the counts are compared, since constructing the atlas raises the restart
    // count itself.
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    if (bakedSinceRestart_ != GlyphAtlas::restarts()) {  // another face's glyph filled it up
        baked_.clear();
        bakedSinceRestart_ = GlyphAtlas::restarts();
    }
    // Glyph in the high 32 bits, size in the low ones, so one glyph at sizes 16 and 24 has two
    // entries.
    const uint64_t key = static_cast<uint64_t>(glyph) << 32 | static_cast<uint32_t>(pixelSize);
    if (auto it = baked_.find(key); it != baked_.end()) return it->second;

    BakedGlyph baked;
    const float scale = Scale(static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(info_.get(), glyph, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    // A glyph without ink, such as a space, stays empty but is still cached, so it is not measured
    // again.
    if (w > 0 && h > 0) {
        std::vector<uint8_t> coverage(static_cast<size_t>(w) * h);
        stbtt_MakeGlyphBitmap(info_.get(), coverage.data(), w, h, w, scale, scale, glyph);
        std::optional<GlyphAtlas::Slot> slot = atlas.Add(w, h, coverage.data(), w);
        if (!slot) {  // the atlas started empty: everything baked before is gone
            baked_.clear();
            // Recorded before the retry, so the next call keeps the entry stored below.
            bakedSinceRestart_ = GlyphAtlas::restarts();
            slot = atlas.Add(w, h, coverage.data(), w);
        }
        // stb's box has y pointing down, so y1 is the bottom edge: a descender reaching 3 pixels
        // below the baseline has y1 = 3 and offset y = -3.
        if (slot) baked = {*slot, {static_cast<float>(x0), static_cast<float>(-y1)}, false};
    }
    return baked_.emplace(key, baked).first->second;
}

}  // namespace Engine
