/*
 * Produces repeatable noise from integer arithmetic: ValueNoise blends hashed values at the
 * corners of a grid cell, and Dice steps a 64-bit state with every draw.
 */
#include "tools/meshgen/Noise.h"

#include <cmath>

namespace Meshgen {

namespace {

// The low 24 bits are scaled so that 0 gives -1 and 0xFFFFFF gives about 1.
float Lattice(int x, int z, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x7FFFFF) - 1.0f;
}

// The slope is zero at 0 and 1, so neighbouring cells join without a visible kink.
float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

float ValueNoise(float x, float z, float frequency, uint32_t seed) {
    const float fx = x * frequency, fz = z * frequency;
    // Floor, not a plain cast, keeps cells even below zero: -0.3 falls in cell -1 at 0.7.
    const int ix = static_cast<int>(std::floor(fx)), iz = static_cast<int>(std::floor(fz));
    const float tx = Smooth(fx - static_cast<float>(ix)), tz = Smooth(fz - static_cast<float>(iz));
    const float a = Lattice(ix, iz, seed), b = Lattice(ix + 1, iz, seed);
    const float c = Lattice(ix, iz + 1, seed), d = Lattice(ix + 1, iz + 1, seed);
    return (a + (b - a) * tx) * (1 - tz) + (c + (d - c) * tx) * tz;
}

uint64_t Dice::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Dice::Uniform(float min, float max) {
    // The top 24 bits fit a float exactly.
    return min + (max - min) * static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
}

// n must be above zero, as it is the divisor.
int Dice::Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

}  // namespace Meshgen
