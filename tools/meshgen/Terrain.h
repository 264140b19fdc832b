#pragma once
// An arena's ground: a height field over a square, meshed as a regular grid.
#include "tools/meshgen/Mesh.h"

#include <cstdint>
#include <vector>

namespace Meshgen {

// A level disc in the ground, easing back into the field around it: a seat where a long car
// stands on all its wheels.
struct Pad {
    Vector2 centre;  // (x, z)
    float radius = 0;
};

struct TerrainShape {
    float bowl = 0;        // rise at the edge of the play area (metres, grows with distance squared)
    float playRadius = 50;
    float bumps = 0;       // amplitude of the noise (metres)
    float bumpScale = 18;  // typical distance between bumps (metres)
    uint32_t seed = 1;
    float quayZ = 0;       // > 0: beyond this z the ground drops to the water
    std::vector<Pad> pads;
};

class Terrain {
public:
    Terrain(TerrainShape shape, float halfSize, int cells) : shape_(shape), halfSize_(halfSize), cells_(cells) {}

    float HeightAt(float x, float z) const;
    // The height of the built mesh at (x, z): HeightAt at the grid's corners, flat between them
    // on each triangle (so what is laid on the ground meets it without a gap).
    float SurfaceAt(float x, float z) const;
    // The lowest ground under a disc (things standing on it are sunk to there).
    float LowestUnder(float x, float z, float radius) const;

    // cells × cells squares, two triangles each.
    Mesh Build(int material) const;

private:
    // The ground before the pads are levelled into it.
    float FieldAt(float x, float z) const;

    TerrainShape shape_;
    float halfSize_;
    int cells_;
};

}  // namespace Meshgen
