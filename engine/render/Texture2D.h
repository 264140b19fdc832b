#pragma once
// An RGBA image with Unity's Texture2D API. Pixel (0, 0) is the bottom-left corner, as texture
// coordinate (0, 0); PNG rows are flipped on the way in and out. Edits reach the GPU on Apply().
// A texture that failed to load, or that content referenced but nobody provided (Missing), draws
// as a magenta checker so the hole is visible.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace Engine {

class Texture2D final : public Texture {
public:
    // Transparent black pixels.
    Texture2D(int width, int height, std::string name = "Texture2D");

    // A placeholder for an asset that could not be found.
    static std::shared_ptr<Texture2D> Missing(std::string name);
    // 4×4 opaque white, shared.
    static const std::shared_ptr<Texture2D>& whiteTexture();

    // Decodes PNG (or any format stb_image reads) and takes its size. On failure logs why, keeps
    // the old pixels and marks the texture missing.
    bool LoadImage(std::span<const uint8_t> bytes);
    std::vector<uint8_t> EncodeToPNG() const;

    bool isMissing() const { return missing_; }

    Color GetPixel(int x, int y) const;
    // Out-of-range coordinates are ignored.
    void SetPixel(int x, int y, const Color& color);
    std::vector<Color> GetPixels() const;
    // Row by row from the bottom; the count must be width × height (else logged and ignored).
    void SetPixels(const std::vector<Color>& colors);
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    void SetPixels32(std::vector<Color32> colors);
    // Every pixel one colour.
    void Fill(const Color& color);
    // Sends the edits to the GPU.
    void Apply() { MarkChanged(); }

private:
    std::vector<Color32> pixels_;
    bool missing_ = false;
};

}  // namespace Engine
