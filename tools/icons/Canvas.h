#pragma once
// A small RGB drawing surface for flat-colour pictures. Shapes are drawn at four times the size
// and averaged down on encoding, so edges come out smooth while the PNG stays small.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Tools::Icons {

struct Rgb {
    uint8_t r, g, b;
};

struct Point {
    float x, y;
};

class Canvas {
public:
    Canvas(int width, int height, Rgb background);

    // Coordinates in output pixels, y down.
    void FillRect(float x0, float y0, float x1, float y1, Rgb color);
    void FillCircle(float cx, float cy, float radius, Rgb color);
    // Any simple polygon (even-odd rule).
    void FillPolygon(const std::vector<Point>& points, Rgb color);
    // A bar of the given thickness between two points.
    void FillLine(Point a, Point b, float thickness, Rgb color);

    // Writes the picture as a PNG; false and *error on failure.
    bool WritePng(const std::filesystem::path& path, std::string* error) const;

private:
    static constexpr int kScale = 4;
    void Plot(int x, int y, Rgb color);

    int width_;
    int height_;
    std::vector<Rgb> pixels_;  // (width × kScale) × (height × kScale), row by row from the top
};

}  // namespace Tools::Icons
