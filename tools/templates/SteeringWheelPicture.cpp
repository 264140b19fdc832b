/*
 * Draws the steering wheel by sampling shapes defined as distances, with no image source. PaintAt
 * decides which paint covers a point, SteeringWheelPng averages a grid of such samples into each
 * pixel, and WriteSteeringWheelPicture stores the encoded result when its bytes differ from the
 * file's. Coordinates are pixels with y pointing down until the row is flipped for the encoder.
 */
#include "tools/templates/SteeringWheelPicture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/render/PngCodec.h"
#include "tools/common/FileIo.h"

namespace Templates {

namespace {

constexpr int kSize = 256;
constexpr int kSamples = 4;  // per pixel side, for smooth edges
constexpr float kCentre = kSize / 2.0f;

struct Paint {
    uint8_t r, g, b;
};
constexpr Paint kRim{38, 40, 46};
constexpr Paint kMark{220, 52, 36};
constexpr Paint kSpoke{88, 92, 102};

// Projects the point onto the line and clamps to the ends (t from 0 to 1), which rounds the spoke
// tips. The two ends must differ, or the division is by zero.
float DistanceToSegment(float x, float y, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

// What covers a point (y down from the top), if anything.
const Paint* PaintAt(float x, float y) {
    // Tested from the outside in: nothing beyond 124, rim from 98, hub up to 28. Spokes are
    // reached only between hub and rim, so both cover the spoke ends.
    const float r = std::hypot(x - kCentre, y - kCentre);
    if (r > 124.0f) return nullptr;
    if (r >= 98.0f) return std::fabs(x - kCentre) < 10.0f && y < kCentre ? &kMark : &kRim;
    if (r <= 28.0f) return &kRim;
    // Spokes to the left, the right and straight down.
    constexpr float kSpokeHalfWidth = 9.0f;
    // The side spokes drop 8 pixels towards their outer ends. All three run at least 100 long,
    // past the rim's inner radius of 98, so no gap shows.
    if (DistanceToSegment(x, y, kCentre, kCentre, kCentre - 100.0f, kCentre + 8.0f) < kSpokeHalfWidth ||
        DistanceToSegment(x, y, kCentre, kCentre, kCentre + 100.0f, kCentre + 8.0f) < kSpokeHalfWidth ||
        DistanceToSegment(x, y, kCentre, kCentre, kCentre, kCentre + 100.0f) < kSpokeHalfWidth)
        return &kSpoke;
    return nullptr;
}

}  // namespace

std::vector<uint8_t> SteeringWheelPng() {
    std::vector<uint8_t> rgba(static_cast<size_t>(kSize) * kSize * 4, 0);
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            float r = 0, g = 0, b = 0;
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    if (const Paint* paint = PaintAt(px + (sx + 0.5f) / kSamples, py + (sy + 0.5f) / kSamples)) {
                        r += paint->r, g += paint->g, b += paint->b;
                        ++covered;
                    }
            // An untouched pixel keeps its transparent zeros, and the averages below never divide
            // by zero.
            if (!covered) continue;
            // Rows bottom first, as the encoder takes them.
            uint8_t* out = &rgba[(static_cast<size_t>(kSize - 1 - py) * kSize + px) * 4];
            // Colour is averaged over the covered samples only, so edges do not darken; coverage
            // goes into alpha instead. With 4 of 16 samples covered, alpha is 255 * 4 / 16 = 63.
            out[0] = static_cast<uint8_t>(r / covered);
            out[1] = static_cast<uint8_t>(g / covered);
            out[2] = static_cast<uint8_t>(b / covered);
            out[3] = static_cast<uint8_t>(255 * covered / (kSamples * kSamples));
        }
    return Engine::EncodePngBottomUp(rgba.data(), kSize, kSize);
}

void WriteSteeringWheelPicture(const std::filesystem::path& bundles) {
    const std::filesystem::path file = bundles / "cars" / "textures" / "steering_wheel.png";
    const std::vector<uint8_t> png = SteeringWheelPng();
    std::string error;
    if (const auto old = Tools::ReadFile(file, &error); old && *old == png) return;
    if (!Tools::WriteFileAtomically(file, png, &error)) throw std::runtime_error(error);
}

}  // namespace Templates
