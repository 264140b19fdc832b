#pragma once
// Frame time. Headless runs use a virtual clock: each frame advances a fixed unscaled step, so
// runs are fast and repeatable; "real time" is that clock too.
#include <cstdint>

namespace Engine {

class Time {
public:
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // Scaled frame time (fixedDeltaTime inside physics-step hooks), capped per frame.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float fixedUnscaledDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    // Scaled seconds since start (fixed-step time inside physics-step hooks).
    static double time();
    static double unscaledTime();
    static double fixedTime();
    // Engine clock seconds since start; advances during a frame only on the real clock.
    static double realtimeSinceStartup();
    static int64_t frameCount();
    static bool inFixedTimeStep();
};

}  // namespace Engine
