/*
 * Keeps an image as one CPU array of Color32, stored row by row from the bottom and indexed as y *
 * width + x. Loading and PNG encoding translate between that order and the top-down rows of image
 * files. The pixel setters change only the array, so a caller ends a batch of edits with Apply(),
 * while LoadImage marks the change itself, on failure too.
 */
#include "engine/render/Texture2D.h"

#include <stb_image.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/PngCodec.h"

namespace Engine {

// Sizes below 1 become 1, so there is a pixel for GetPixel to clamp to. The array is sized from
// the base's corrected width_ and height_, not from the arguments.
Texture2D::Texture2D(int width, int height, std::string name)
    : Texture(std::move(name), std::max(width, 1), std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * height_) {}

std::shared_ptr<Texture2D> Texture2D::Missing(std::string name) {
    auto texture = std::make_shared<Texture2D>(1, 1, std::move(name));
    texture->missing_ = true;
    return texture;
}

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(4, 4, "white");
        t->Fill(Color::white);
        return t;
    }();
    return white;
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for four channels whatever the file holds, which lets the copy below read
    // the result as Color32. Empty input never reaches the decoder, so it gets its own reason in
    // the log.
    stbi_uc* data = bytes.empty() ? nullptr
                                  : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        Debug::LogError("texture '" + name + "': cannot decode image (" +
                        (bytes.empty() ? "no data" : stbi_failure_reason()) + ")");
        missing_ = true;
        MarkChanged();
        return false;
    }
    width_ = w, height_ = h;
    pixels_.resize(static_cast<size_t>(w) * h);
    // With h = 4, row y = 0 is copied from file row 3 and y = 3 from file row 0.
    for (int y = 0; y < h; ++y)  // the file's top row becomes the last row
        std::copy_n(reinterpret_cast<const Color32*>(data) + static_cast<size_t>(h - 1 - y) * w, w,
                    pixels_.begin() + static_cast<ptrdiff_t>(y) * w);
    stbi_image_free(data);
    missing_ = false;
    MarkChanged();
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    return EncodePngBottomUp(reinterpret_cast<const uint8_t*>(pixels_.data()), width_, height_);
}

Color Texture2D::GetPixel(int x, int y) const {
    // Reads clamp to the edge, unlike SetPixel: in a texture 4 wide, x = 9 reads column 3.
    x = std::clamp(x, 0, width_ - 1), y = std::clamp(y, 0, height_ - 1);
    return static_cast<Color>(pixels_[static_cast<size_t>(y) * width_ + x]);
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = Color32(color);
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out(pixels_.size());
    std::transform(pixels_.begin(), pixels_.end(), out.begin(), [](Color32 c) { return static_cast<Color>(c); });
    return out;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
    // The transform below writes one pixel per colour given, so a longer list would run past the
    // end of pixels_.
    if (colors.size() != pixels_.size()) {
        Debug::LogError("texture '" + name + "': SetPixels needs " + std::to_string(pixels_.size()) + " colours, got " +
                        std::to_string(colors.size()));
        return;
    }
    std::transform(colors.begin(), colors.end(), pixels_.begin(), [](const Color& c) { return Color32(c); });
}

void Texture2D::SetPixels32(std::vector<Color32> colors) {
    if (colors.size() != pixels_.size()) {
        Debug::LogError("texture '" + name + "': SetPixels32 needs " + std::to_string(pixels_.size()) +
                        " colours, got " + std::to_string(colors.size()));
        return;
    }
    pixels_ = std::move(colors);
}

void Texture2D::Fill(const Color& color) { std::fill(pixels_.begin(), pixels_.end(), Color32(color)); }

}  // namespace Engine
