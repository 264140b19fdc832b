/*
 * Advances the engine one frame at a time: it samples a clock, turns the elapsed time into scaled
 * time and fixed steps, then calls the registered systems and the world's hooks in a set order.
 * RunFrame fills an accumulator that FixedSteps drains, and the three run loops differ only in
 * when they stop calling RunFrame. The time state is written before the hooks run, because the
 * Time functions read it from the current runtime.
 */
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"

namespace Engine {
namespace {
Runtime* g_runtime = nullptr;

// The index and a fresh size() on each pass keep the loop valid when a call adds a system, where
// iterators could dangle. A std::exception is logged with its phase and the next system still
// runs.
template <class F>
void ForSystems(std::vector<EngineSystem*>& systems, const char* phase, F&& call) {
    for (size_t i = 0; i < systems.size(); ++i) {
        try {
            call(*systems[i]);
        } catch (const std::exception& e) {
            Debug::LogException(std::runtime_error(std::string("engine ") + phase + ": " + e.what()));
        }
    }
}
}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(options), start_(std::chrono::steady_clock::now()) {
    if (g_runtime) throw std::logic_error("only one Engine::Runtime may exist at a time");
    g_runtime = this;
    // Quit state is reached through static Application calls, so a request from an earlier runtime
    // could otherwise stop Run before its first frame.
    Application::ResetQuit();
}

Runtime::~Runtime() {
    // Done while g_runtime is still set, so OnDisable and OnDestroy hooks can still read this
    // runtime's time.
    world_.Clear();
    g_runtime = nullptr;
}

Runtime* Runtime::Current() { return g_runtime; }

void Runtime::AddSystem(EngineSystem* system) { systems_.push_back(system); }
void Runtime::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

double Runtime::ClockNow() const {
    if (options_.virtualClock) return virtualNow_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void Runtime::FixedSteps() {
    // A small tolerance keeps 0.02 steps from drifting a step late through rounding.
    constexpr double kTolerance = 1e-7;
    // With 1/60 s frames and 0.02 steps, frame 1 leaves 0.0167 and runs no step, frame 2 reaches
    // 0.0333 and runs one, and frame 6 lands on about 0.02, where the tolerance decides. The test
    // for a positive step prevents an endless loop.
    while (time_.accumulator + kTolerance >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0.0f) {
        time_.accumulator -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        // RunHookList skips components that have not started, so new ones get Start here, ahead of
        // their first FixedUpdate.
        world_.RunStarts();
        world_.RunFixedUpdate();
        // Read once after the hooks, so the systems in this step share one length even if one of
        // them changes the setting.
        float dt = time_.fixedDeltaTime;
        ForSystems(systems_, "simulation", [&](EngineSystem& s) { s.Simulate(dt); });
        world_.ResumePhysicsStepRoutines();
        time_.inFixedStep = false;
    }
}

// frameCount is raised further down, hence the + 1: the first frame ends up at exactly one virtual
// step.
void Runtime::RunFrame() {
    // Multiplying instead of summing keeps the virtual clock free of rounding drift.
    if (options_.virtualClock) virtualNow_ = static_cast<double>(time_.frameCount + 1) * options_.virtualFrameStep;
    double now = ClockNow();
    time_.unscaledDeltaTime = static_cast<float>(now - lastClock_);
    lastClock_ = now;
    time_.realtime = now;
    ++time_.frameCount;
    // The cap applies before the scale. At scale 1 a long stall adds at most 1/3 s, or about 17
    // steps of 0.02, instead of a growing backlog.
    time_.deltaTime = std::min(time_.unscaledDeltaTime, Time::kMaximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += time_.unscaledDeltaTime;
    time_.accumulator += time_.deltaTime;

    FixedSteps();
    ForSystems(systems_, "input", [](EngineSystem& s) { s.PollInput(); });
    world_.RunStarts();
    world_.RunUpdate();
    world_.ResumeFrameRoutines();
    world_.RunLateUpdate();
    ForSystems(systems_, "render", [](EngineSystem& s) { s.Render(); });
    ForSystems(systems_, "gui", [](EngineSystem& s) { s.BeginGui(); });
    world_.RunOnGUI();
    ForSystems(systems_, "gui", [](EngineSystem& s) { s.EndGui(); });
    world_.ResumeEndOfFrameRoutines();
    // Objects queued for destruction keep their memory through render and GUI, and are gone before
    // a new scene is built.
    world_.FlushDestroys();
    world_.ProcessSceneLoads();
    ForSystems(systems_, "end of frame", [](EngineSystem& s) { s.EndFrame(); });
}

int Runtime::Run(int64_t maxFrames) {
    // A negative limit means no limit, and zero runs no frame.
    for (int64_t i = 0; (maxFrames < 0 || i < maxFrames) && !Application::IsQuitRequested(); ++i) RunFrame();
    return Application::ExitCode();
}

void Runtime::RunFrames(int64_t count) {
    for (int64_t i = 0; i < count && !Application::IsQuitRequested(); ++i) RunFrame();
}

void Runtime::RunSeconds(double seconds) {
    // The small margin absorbs rounding: one second of 1/60 s frames stops after 60 frames, not
    // 61.
    double until = ClockNow() + seconds - 1e-9;
    while (ClockNow() < until && !Application::IsQuitRequested()) RunFrame();
}

}  // namespace Engine
