#pragma once
// The one texture of rasterized glyphs that every font face shares, packed in shelves (rows of
// similar height), with a block of white texels that untextured quads sample, so text and plain
// panels draw from one texture and stay in one batch. When full it doubles its height, keeping
// every glyph where it was, so only the normalised texture coordinates move; at its largest size
// it starts empty again. Either event counts as a change (changes()), after which texts rebuild.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Vector2.h"

namespace Engine {

class Texture2D;

class GlyphAtlas {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kInitialHeight = 256;
    static constexpr int kMaxHeight = 4096;

    struct Slot {
        int x = 0, y = 0, width = 0, height = 0;  // texture pixels, origin lower left
    };

    static GlyphAtlas& Shared();

    // Copies a coverage bitmap (rows top first, as rasterizers give them) in as white with that
    // alpha. nullopt when the atlas had to start empty (callers forget their slots and retry).
    std::optional<Slot> Add(int width, int height, const uint8_t* coverage, int stride);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    // The texture coordinate of the centre of the white block.
    Vector2 whiteUv() const;
    // Growths and restarts; restarts alone (every slot forgotten).
    static uint64_t changes();
    static uint64_t restarts();

private:
    GlyphAtlas();
    struct Shelf {
        int y, height, used;
    };
    std::optional<Slot> Place(int width, int height);
    void Grow();
    void Restart();

    std::shared_ptr<Texture2D> texture_;
    std::vector<Shelf> shelves_;
    Slot white_;
};

}  // namespace Engine
