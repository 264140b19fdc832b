/*
 * Packs glyph bitmaps into one texture. Add asks Place for room, lets Grow double the height until
 * the glyph fits or the limit is reached, and otherwise calls Restart and returns nothing, so the
 * caller has to add again. The two counters tell holders of coordinates and slots when theirs no
 * longer apply.
 */
#include "engine/ui/GlyphAtlas.h"

#include "engine/render/Texture2D.h"

namespace Engine {
namespace {

constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding into neighbours
constexpr int kWhiteSize = 4;
uint64_t g_changes = 0;
uint64_t g_restarts = 0;

}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() { Restart(); }

uint64_t GlyphAtlas::changes() { return g_changes; }
uint64_t GlyphAtlas::restarts() { return g_restarts; }

// Depends on the current height, so it must be read again after a change: the block sits at (0,
// 0), giving v = 2/256 at first and 2/512 after one doubling.
Vector2 GlyphAtlas::whiteUv() const {
    return {(static_cast<float>(white_.x) + kWhiteSize * 0.5f) / static_cast<float>(texture_->width()),
            (static_cast<float>(white_.y) + kWhiteSize * 0.5f) / static_cast<float>(texture_->height())};
}

void GlyphAtlas::Restart() {
    texture_ = std::make_shared<Texture2D>(kWidth, kInitialHeight, "glyphs");
    texture_->filterMode = FilterMode::Bilinear;
    texture_->wrapMode = TextureWrapMode::Clamp;
    texture_->Fill(Color(1.0f, 1.0f, 1.0f, 0.0f));  // white, so filtered glyph edges do not darken
    shelves_.clear();
    // Dereferenced unchecked because the shelves were just cleared, so the small block always
    // fits.
    white_ = *Place(kWhiteSize, kWhiteSize);
    for (int y = 0; y < kWhiteSize; ++y)
        for (int x = 0; x < kWhiteSize; ++x) texture_->SetPixel(white_.x + x, white_.y + y, Color::white);
    texture_->Apply();
    ++g_changes;
    // A restart raises both counters and a growth only g_changes, so watching changes() covers
    // both.
    ++g_restarts;
}

void GlyphAtlas::Grow() {
    auto bigger = std::make_shared<Texture2D>(kWidth, texture_->height() * 2, texture_->name);
    bigger->filterMode = texture_->filterMode;
    bigger->wrapMode = texture_->wrapMode;
    std::vector<Color32> pixels = texture_->GetPixels32();  // rows from the bottom: the old ones stay put
    // The width stays the same, so the added pixels form whole rows above the old ones.
    pixels.resize(static_cast<size_t>(bigger->width()) * bigger->height(), Color32(255, 255, 255, 0));
    bigger->SetPixels32(std::move(pixels));
    // The texture object itself is replaced; a holder of the old pointer keeps the smaller one
    // until it asks texture() again.
    texture_ = std::move(bigger);
    ++g_changes;
}

std::optional<GlyphAtlas::Slot> GlyphAtlas::Place(int width, int height) {
    // Padding goes on the right and top only. A glyph 15 high needs 16: a shelf of 24 takes it (48
    // >= 48), one of 25 does not (48 < 50).
    const int w = width + kPadding, h = height + kPadding;
    if (w > kWidth) return std::nullopt;
    // The lowest shelf that is tall enough without wasting more than a third of its height.
    for (Shelf& shelf : shelves_)
        if (h <= shelf.height && h * 3 >= shelf.height * 2 && shelf.used + w <= kWidth) {
            Slot slot{shelf.used, shelf.y, width, height};
            shelf.used += w;
            return slot;
        }
    const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    // Nothing has been changed at this point, so Add can grow the texture and try the same size
    // again.
    if (top + h > texture_->height()) return std::nullopt;
    shelves_.push_back({top, h, w});
    return Slot{0, top, width, height};
}

std::optional<GlyphAtlas::Slot> GlyphAtlas::Add(int width, int height, const uint8_t* coverage, int stride) {
    std::optional<Slot> slot = Place(width, height);
    while (!slot && texture_->height() < kMaxHeight) {
        Grow();
        slot = Place(width, height);
    }
    if (!slot) {
        Restart();
        return std::nullopt;
    }
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const uint8_t a = coverage[row * stride + col];
            // Flips the rows, since the bitmap starts at the top and the texture at the bottom:
            // with height 3, rows 0, 1, 2 land at y + 2, y + 1, y.
            texture_->SetPixel(slot->x + col, slot->y + height - 1 - row, Color(1.0f, 1.0f, 1.0f, a / 255.0f));
        }
    texture_->Apply();
    return slot;
}

}  // namespace Engine
