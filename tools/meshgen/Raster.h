#pragma once
// A tiny software rasterizer for the previews: flat-shaded triangles into a z-buffered image.
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Meshgen {

class Image {
public:
    Image(int width, int height, Engine::Color background);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Vertices in pixels (x right, y down) with depth in z (smaller is nearer). Opaque triangles
    // write depth; blended ones (alpha below 1) only mix into what is in front of nothing nearer.
    void Triangle(const Engine::Vector3& a, const Engine::Vector3& b, const Engine::Vector3& c, Engine::Color colour);
    // A filled square over everything (markers).
    void Dot(float x, float y, int radius, Engine::Color colour);
    void Line(float x0, float y0, float x1, float y1, Engine::Color colour);
    // Copies other in with its top-left corner at (x, y).
    void Paste(const Image& other, int x, int y);
    // sRGB-encoded 8-bit PNG.
    bool WritePng(const std::filesystem::path& file, std::string* error) const;

private:
    void Blend(int x, int y, Engine::Color colour);

    int width_, height_;
    std::vector<Engine::Color> pixels_;
    std::vector<float> depth_;
};

}  // namespace Meshgen
