#pragma once
// Deterministic pseudo-randomness for the generator: the same seed gives the same models on every
// run (no clock, no std distributions, whose results differ between library versions).
#include <cstdint>

namespace Meshgen {

// Smooth value noise in about -1..1, varying over distances of 1 / frequency.
float ValueNoise(float x, float z, float frequency, uint32_t seed);

// A small counter-based generator (SplitMix64).
class Dice {
public:
    explicit Dice(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    float Uniform(float min, float max);  // min..max
    int Below(int n);                     // 0..n-1

private:
    uint64_t state_;
};

}  // namespace Meshgen
