/*
 * Fills shapes with hard edges on a grid kScale times finer than the image, then averages each
 * block of fine pixels into one when writing, which smooths the edges. Callers give coordinates in
 * final pixels and the fill methods scale them. Rectangles and lines become polygons; polygons and
 * circles set their pixels through Plot, where a later shape overwrites an earlier one.
 */
#include "tools/icons/Canvas.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <system_error>

namespace Tools::Icons {

Canvas::Canvas(int width, int height, Rgb background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * kScale * kScale, background) {}

// Takes fine-grid coordinates and drops those outside, so shapes may overlap the border.
void Canvas::Plot(int x, int y, Rgb color) {
    if (x < 0 || y < 0 || x >= width_ * kScale || y >= height_ * kScale) return;
    pixels_[static_cast<size_t>(y) * width_ * kScale + x] = color;
}

void Canvas::FillRect(float x0, float y0, float x1, float y1, Rgb color) {
    FillPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, color);
}

void Canvas::FillCircle(float cx, float cy, float radius, Rgb color) {
    const float s = kScale, r = radius * s;
    const int yMin = static_cast<int>(std::floor((cy - radius) * s)), yMax = static_cast<int>(std::ceil((cy + radius) * s));
    for (int y = yMin; y <= yMax; ++y) {
        const float dy = y + 0.5f - cy * s;
        // Rows whose centre misses the circle are skipped, which also keeps the square root's
        // argument from going negative.
        if (dy * dy > r * r) continue;
        const float half = std::sqrt(r * r - dy * dy);
        // Starts at the first fine pixel whose centre, x + 0.5, lies inside the circle.
        for (int x = static_cast<int>(std::ceil(cx * s - half - 0.5f)); x + 0.5f <= cx * s + half; ++x) Plot(x, y, color);
    }
}

void Canvas::FillPolygon(const std::vector<Point>& points, Rgb color) {
    if (points.size() < 3) return;
    const float s = kScale;
    float top = points[0].y, bottom = points[0].y;
    for (const Point& p : points) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    std::vector<float> crossings;
    for (int y = static_cast<int>(std::floor(top * s)); y <= static_cast<int>(std::ceil(bottom * s)); ++y) {
        const float sy = (y + 0.5f) / s;
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            // Counting only one end as inclusive makes a corner on the scan line count
            // consistently, so crossings come in pairs. A horizontal edge never passes, which
            // rules out a division by zero.
            if ((a.y <= sy) != (b.y <= sy)) crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(crossings.begin(), crossings.end());
        // Fills between pairs: crossings 2, 5, 8 and 11 fill 2 to 5 and 8 to 11, leaving the notch
        // of a concave shape open.
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
            for (int x = static_cast<int>(std::ceil(crossings[i] * s - 0.5f)); x + 0.5f <= crossings[i + 1] * s; ++x)
                Plot(x, y, color);
    }
}

void Canvas::FillLine(Point a, Point b, float thickness, Rgb color) {
    const float dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    // Two equal points give no direction to divide by.
    if (length == 0) return;
    // The line's normal at half the thickness: from (0, 0) to (10, 0) with thickness 4 it is (0,
    // 2), so the band spans y from -2 to 2.
    const float nx = -dy / length * thickness * 0.5f, ny = dx / length * thickness * 0.5f;
    FillPolygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, color);
}

bool Canvas::WritePng(const std::filesystem::path& path, std::string* error) const {
    std::vector<uint8_t> rgb(static_cast<size_t>(width_) * height_ * 3);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            int sum[3] = {0, 0, 0};
            for (int sy = 0; sy < kScale; ++sy) {
                for (int sx = 0; sx < kScale; ++sx) {
                    const Rgb& p = pixels_[static_cast<size_t>(y * kScale + sy) * width_ * kScale + x * kScale + sx];
                    sum[0] += p.r, sum[1] += p.g, sum[2] += p.b;
                }
            }
            // The division rounds down; if kScale were 4, a block half 255 and half 0 would give
            // 2040 / 16 = 127.
            for (int c = 0; c < 3; ++c) rgb[(static_cast<size_t>(y) * width_ + x) * 3 + c] = static_cast<uint8_t>(sum[c] / (kScale * kScale));
        }
    }
    std::error_code ec;
    // An error here is not reported by itself; without the folder the write below fails.
    std::filesystem::create_directories(path.parent_path(), ec);
    // A global of stb_image_write, so it also holds for later PNG writes in the process.
    stbi_write_png_compression_level = 9;
    if (!stbi_write_png(path.string().c_str(), width_, height_, 3, rgb.data(), width_ * 3)) {
        if (error) *error = path.string() + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace Tools::Icons
