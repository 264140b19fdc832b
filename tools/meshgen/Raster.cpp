/*
 * A small software rasteriser that keeps a colour and a depth per pixel. Triangles arrive already
 * projected to pixels and are depth tested, while dots and lines simply paint over what is there.
 * Everything but Paste reaches the pixels through Blend, and colours stay linear floats until
 * WritePng converts them.
 */
#include "tools/meshgen/Raster.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace Meshgen {

using Engine::Color;
using Engine::Vector3;

// Depth starts at 1e30, so the first surface at a pixel is nearer than what is stored.
Image::Image(int width, int height, Color background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), background),
      depth_(static_cast<size_t>(width * height), 1e30f) {}

// Does no bounds check, so callers clip first. An alpha of 0.25 moves the pixel a quarter of the
// way to the new colour.
void Image::Blend(int x, int y, Color c) {
    Color& p = pixels_[static_cast<size_t>(y * width_ + x)];
    p = Color(p.r + (c.r - p.r) * c.a, p.g + (c.g - p.g) * c.a, p.b + (c.b - p.b) * c.a, 1.0f);
}

void Image::Triangle(const Vector3& a, const Vector3& b, const Vector3& c, Color colour) {
    // Twice the signed area. Dividing the weights by it makes them positive inside for either
    // winding.
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::fabs(area) < 1e-9f) return;
    // The box is clipped to the image, so triangles partly or wholly outside cost no stray writes.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    const bool opaque = colour.a >= 1.0f;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Sampled at the pixel's centre.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
            const float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
            const float w2 = 1.0f - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            const float z = w0 * a.z + w1 * b.z + w2 * c.z;
            float& depth = depth_[static_cast<size_t>(y * width_ + x)];
            // At equal depth, the triangle drawn first stays.
            if (z >= depth) continue;
            if (opaque) depth = z;
            Blend(x, y, colour);
        }
}

// Paints a square: radius 2 covers 5 × 5 pixels, and radius 0 a single one.
void Image::Dot(float x, float y, int radius, Color colour) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int px = static_cast<int>(x) + dx, py = static_cast<int>(y) + dy;
            if (px >= 0 && py >= 0 && px < width_ && py < height_) Blend(px, py, colour);
        }
}

void Image::Line(float x0, float y0, float x1, float y1, Color colour) {
    const int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 0, colour);
    }
}

// Copies colours but not depth, and cuts off at the right and bottom edges only, so x and y must
// not be negative.
void Image::Paste(const Image& other, int x, int y) {
    for (int j = 0; j < other.height_; ++j)
        for (int i = 0; i < other.width_; ++i)
            if (x + i < width_ && y + j < height_)
                pixels_[static_cast<size_t>((y + j) * width_ + x + i)] = other.pixels_[static_cast<size_t>(j * other.width_ + i)];
}

bool Image::WritePng(const std::filesystem::path& file, std::string* error) const {
    std::vector<unsigned char> bytes;
    // Clamped first, because emissive light can push a value past 1 and out of a byte's range. The
    // 1 / 2.2 power encodes for display: 0.5 becomes 186.
    for (const Color& p : pixels_)
        for (float v : {p.r, p.g, p.b})
            bytes.push_back(static_cast<unsigned char>(std::lround(255.0f * std::pow(std::clamp(v, 0.0f, 1.0f), 1.0f / 2.2f))));
    std::filesystem::create_directories(file.parent_path());
    if (!stbi_write_png(file.string().c_str(), width_, height_, 3, bytes.data(), width_ * 3)) {
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace Meshgen
