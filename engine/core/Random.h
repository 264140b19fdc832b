#pragma once
// The engine's one random number generator, shared by the game, with Unity's Random API.
// xoshiro128** (Blackman & Vigna): fast, 2^128 - 1 period, and the same sequence on every
// platform and compiler for a given seed, so InitState(seed) makes a run repeatable. Without
// InitState the generator starts from an unpredictable seed. Main thread only (no locking).
#include <cstdint>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine {

class Random {
public:
    // The whole generator state, to save and later restore a sequence (Unity's Random.state).
    struct State {
        std::uint32_t s[4];
    };

    Random() = delete;

    // Restarts the sequence from seed: the same seed always gives the same numbers.
    static void InitState(std::uint32_t seed);
    static State GetState();
    // A state of all zeros is invalid for xoshiro and is replaced by InitState(0)'s.
    static void SetState(const State& state);

    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform in [min, max], both ends included (min > max works too).
    static float Range(float min, float max);
    // Uniform integer in [min, maxExclusive); min when maxExclusive <= min.
    static int Range(int min, int maxExclusive);

    // Uniform in the unit ball (length <= 1).
    static Vector3 insideUnitSphere();
    // Uniform on the unit sphere (length 1).
    static Vector3 onUnitSphere();
    // Uniform in the unit disc (length <= 1).
    static Vector2 insideUnitCircle();
    // A uniformly distributed rotation.
    static Quaternion rotation();

    // The raw 32 random bits that everything above is made from.
    static std::uint32_t NextUInt();
};

}  // namespace Engine
