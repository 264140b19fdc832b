#include "tools/meshgen/Terrain.h"

#include "tools/meshgen/Noise.h"

#include <algorithm>
#include <cmath>

namespace Meshgen {

float Terrain::HeightAt(float x, float z) const {
    // The bowl levels out just past the play area, so the ground beyond the wall stays flat.
    const float r = std::min(std::sqrt(x * x + z * z) / shape_.playRadius, 1.15f);
    const float noise = ValueNoise(x, z, 1 / shape_.bumpScale, shape_.seed) * 0.7f +
                        ValueNoise(x, z, 2.3f / shape_.bumpScale, shape_.seed + 1) * 0.3f;
    const float quay = shape_.quayZ > 0 ? 3.5f * std::clamp((z - shape_.quayZ) / 3, 0.0f, 1.0f) : 0.0f;
    return shape_.bowl * r * r + shape_.bumps * noise - quay;
}

float Terrain::LowestUnder(float x, float z, float radius) const {
    float low = HeightAt(x, z);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * Engine::Mathf::PI / 4;
        low = std::min(low, HeightAt(x + radius * std::cos(a), z + radius * std::sin(a)));
    }
    return low;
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
