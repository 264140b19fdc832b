#pragma once
// One TrueType face (stb_truetype): metrics for layout at any pixel size, and glyphs rasterized
// on first use at the exact pixel size they are drawn at, cached in the shared glyph atlas (all
// faces and sizes in one texture, so texts of any font and size still draw in one batch).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/GlyphAtlas.h"

struct stbtt_fontinfo;

namespace Engine {

struct BakedGlyph {
    GlyphAtlas::Slot slot;
    Vector2 offset;  // lower left of the bitmap from the pen on the baseline, pixels, y up
    bool empty = true;
};

class FontFace {
public:
    // nullptr when the bytes are not a font stb_truetype can read.
    static std::unique_ptr<FontFace> FromBytes(std::vector<uint8_t> bytes, std::string name);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& name() const { return name_; }
    // 0 (the face's "missing glyph" box) for code points the face does not have.
    int GlyphIndex(char32_t codepoint) const;

    // Pixel metrics for text whose em square is pixelSize pixels.
    float Ascent(float pixelSize) const { return static_cast<float>(ascent_) * Scale(pixelSize); }
    float Descent(float pixelSize) const { return static_cast<float>(descent_) * Scale(pixelSize); }  // negative
    float LineHeight(float pixelSize) const { return static_cast<float>(ascent_ - descent_ + lineGap_) * Scale(pixelSize); }
    float Advance(int glyph, float pixelSize) const;
    float Kerning(int left, int right, float pixelSize) const;

    // Rasterizes on first use into GlyphAtlas::Shared(); the slot stays valid until it restarts.
    const BakedGlyph& Bake(int glyph, int pixelSize);

private:
    FontFace(std::vector<uint8_t> bytes, std::string name);
    float Scale(float pixelSize) const;

    std::vector<uint8_t> bytes_;
    std::string name_;
    std::unique_ptr<stbtt_fontinfo> info_;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    mutable std::unordered_map<char32_t, int> glyphIndex_;
    std::unordered_map<uint64_t, BakedGlyph> baked_;
    uint64_t bakedSinceRestart_ = 0;  // GlyphAtlas::restarts() when baked_ was last valid
};

}  // namespace Engine
