/*
 * Produces random integers, floats, points and rotations from one generator state shared by the
 * whole program. Ranges and shapes draw through NextUInt, directly or by way of value(), and each
 * such draw advances the state, so the number and order of calls decide what later calls return.
 * InitState or SetState restarts a repeatable sequence, and GetState takes a copy from which
 * SetState can replay.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <cmath>
#include <random>

namespace Engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Random::State FromSeed(std::uint64_t seed) {
    const std::uint64_t a = SplitMix64(seed), b = SplitMix64(seed);
    // SplitMix64 never gives two zero outputs in a row, so the state is never all zero.
    return {{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
             static_cast<std::uint32_t>(b >> 32)}};
}

// Seeded on first use, so a draw made while other statics are still being constructed already
// finds a valid state. Callers change it through the reference.
Random::State& Current() {
    static Random::State state = [] {
        std::random_device device;
        const std::uint64_t seed = (std::uint64_t(device()) << 32 | device()) ^
                                   std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        return FromSeed(seed);
    }();
    return state;
}

constexpr std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

constexpr float kTwoPi = 2.0f * Mathf::PI;

}  // namespace

void Random::InitState(std::uint32_t seed) { Current() = FromSeed(seed); }

Random::State Random::GetState() { return Current(); }

// An all-zero state would stay zero under the shifts and xors of NextUInt and yield 0 forever, so
// seed 0 replaces it.
void Random::SetState(const State& state) {
    const bool allZero = (state.s[0] | state.s[1] | state.s[2] | state.s[3]) == 0;
    Current() = allZero ? FromSeed(0) : state;
}

std::uint32_t Random::NextUInt() {  // xoshiro128**
    std::uint32_t* s = Current().s;
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float Random::value() {
    // 24 bits over 2^24 - 1, so both 0 and 1 can come out (the division is exact at the ends).
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int maxExclusive) {
    // An empty or reversed range returns min without a draw, leaving the sequence where it was.
    if (maxExclusive <= min) return min;
    const std::uint32_t range = static_cast<std::uint32_t>(std::int64_t(maxExclusive) - std::int64_t(min));
    // Lemire's multiply-and-reject: unbiased, and the same draws on every platform.
    std::uint64_t product = std::uint64_t(NextUInt()) * range;
    std::uint32_t low = static_cast<std::uint32_t>(product);
    if (low < range) {
        // This is 2^32 mod range, the surplus that would favour some results: for range 6 it is 4,
        // so low halves under 4 are redrawn. It is below range, so the outer test usually spares
        // the division.
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = std::uint64_t(NextUInt()) * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    // The high half lies in 0..range-1: for Range(1, 7), a draw of 3000000000 gives 4, hence 5.
    return static_cast<int>(std::int64_t(min) + std::int64_t(product >> 32));
}

// Equal steps in z cut equal areas from a sphere, so a uniform z doesn't crowd the poles.
Vector3 Random::onUnitSphere() {
    const float z = 2.0f * value() - 1.0f;
    const float phi = kTwoPi * value();
    const float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

Vector3 Random::insideUnitSphere() {
    const Vector3 direction = onUnitSphere();
    // Volume grows with the radius cubed, hence the cube root: a draw of 0.125 gives radius 0.5.
    return direction * std::cbrt(value());
}

Vector2 Random::insideUnitCircle() {
    const float angle = kTwoPi * value();
    // Area grows with the radius squared, so a draw of 0.25 gives radius 0.5; without the root,
    // points would bunch at the centre.
    const float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Quaternion Random::rotation() {  // Shoemake's uniform rotation
    const float u1 = value(), u2 = kTwoPi * value(), u3 = kTwoPi * value();
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

}  // namespace Engine
