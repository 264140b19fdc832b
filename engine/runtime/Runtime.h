#pragma once
// The frame loop. Per frame: fixed steps (physics-step hooks, simulation, contacts, physics-step
// routines) from an accumulator of scaled time, input, per-frame hooks, frame routines, late
// hooks, render, the GUI pass, end-of-frame routines, deferred destroys, then scene loads.
#include <chrono>
#include <memory>
#include <vector>

#include "engine/runtime/World.h"

namespace Engine {

// A part of the engine that takes part in the frame: physics, input, renderer, audio, UI.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void PollInput() {}
    virtual void Simulate(float fixedDeltaTime) {}
    virtual void Render() {}
    virtual void BeginGui() {}
    virtual void EndGui() {}
    virtual void EndFrame() {}
};

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtime = 0.0;
    double accumulator = 0.0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

struct RuntimeOptions {
    // Headless runs use the virtual clock: every frame advances exactly this many seconds.
    bool virtualClock = true;
    double virtualFrameStep = 1.0 / 60.0;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    void RunFrame();
    // Until Application::Quit (or maxFrames > 0 frames); returns the quit exit code.
    int Run(int64_t maxFrames = -1);
    void RunFrames(int64_t count);
    // Frames until the clock has advanced by `seconds`.
    void RunSeconds(double seconds);

    World& world() { return world_; }
    TimeState& time() { return time_; }
    const RuntimeOptions& options() const { return options_; }
    double ClockNow() const;

private:
    void FixedSteps();
    RuntimeOptions options_;
    TimeState time_;
    World world_;
    std::vector<EngineSystem*> systems_;
    std::chrono::steady_clock::time_point start_;
    double lastClock_ = 0.0;
    double virtualNow_ = 0.0;
};

}  // namespace Engine
