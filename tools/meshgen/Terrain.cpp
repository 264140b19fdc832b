#include "tools/meshgen/Terrain.h"

#include "tools/meshgen/Noise.h"

#include <algorithm>
#include <cmath>

namespace Meshgen {

namespace {

constexpr float PadEasing = 9;  // metres from a pad's rim to the untouched field

}  // namespace

float Terrain::FieldAt(float x, float z) const {
    // The bowl levels out just past the play area, so the ground beyond the wall stays flat.
    const float r = std::min(std::sqrt(x * x + z * z) / shape_.playRadius, 1.15f);
    const float noise = ValueNoise(x, z, 1 / shape_.bumpScale, shape_.seed) * 0.7f +
                        ValueNoise(x, z, 2.3f / shape_.bumpScale, shape_.seed + 1) * 0.3f;
    const float quay = shape_.quayZ > 0 ? 3.5f * std::clamp((z - shape_.quayZ) / 3, 0.0f, 1.0f) : 0.0f;
    return shape_.bowl * r * r + shape_.bumps * noise - quay;
}

float Terrain::HeightAt(float x, float z) const {
    float height = FieldAt(x, z);
    for (const Pad& pad : shape_.pads) {
        const float beyond = Vector2::Distance({x, z}, pad.centre) - pad.radius;
        if (beyond >= PadEasing) continue;
        // Level on the pad, sloping in smoothly (no kink at either edge of the easing ring).
        const float t = Engine::Mathf::SmoothStep(0, 1, std::max(beyond, 0.0f) / PadEasing);
        height = Engine::Mathf::Lerp(FieldAt(pad.centre.x, pad.centre.y), height, t);
    }
    return height;
}

float Terrain::LowestUnder(float x, float z, float radius) const {
    float low = HeightAt(x, z);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * Engine::Mathf::PI / 4;
        low = std::min(low, HeightAt(x + radius * std::cos(a), z + radius * std::sin(a)));
    }
    return low;
}

float Terrain::SurfaceAt(float x, float z) const {
    const float cell = 2 * halfSize_ / static_cast<float>(cells_);
    // Columns run towards +x and rows towards -z, as in Build.
    const float col = std::clamp((x + halfSize_) / cell, 0.0f, static_cast<float>(cells_) - 1e-3f);
    const float row = std::clamp((halfSize_ - z) / cell, 0.0f, static_cast<float>(cells_) - 1e-3f);
    const float c = std::floor(col), r = std::floor(row), u = col - c, v = row - r;
    auto corner = [&](float dr, float dc) { return HeightAt(-halfSize_ + (c + dc) * cell, halfSize_ - (r + dr) * cell); };
    // Each square is split from its (row, col) corner to its (row + 1, col + 1) corner.
    const float h00 = corner(0, 0), h11 = corner(1, 1);
    return u >= v ? h00 + u * (corner(0, 1) - h00) + v * (h11 - corner(0, 1)) : h00 + v * (corner(1, 0) - h00) + u * (h11 - corner(1, 0));
}

Mesh Terrain::Build(int material) const {
    std::vector<Vector3> grid;
    for (int row = 0; row <= cells_; ++row)
        for (int col = 0; col <= cells_; ++col) {
            // Rows run towards -z and columns towards +x, so the grid faces up.
            const float x = -halfSize_ + 2 * halfSize_ * static_cast<float>(col) / static_cast<float>(cells_);
            const float z = halfSize_ - 2 * halfSize_ * static_cast<float>(row) / static_cast<float>(cells_);
            grid.emplace_back(x, HeightAt(x, z), z);
        }
    Mesh mesh;
    mesh.AddGrid(material, cells_ + 1, cells_ + 1, grid);
    return mesh;
}

}  // namespace Meshgen
