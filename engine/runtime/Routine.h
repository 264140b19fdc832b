#pragma once
// Routines: C++20 coroutines that resume over frames, hosted by a component.
//
//   Engine::Routine Blink(Engine::Image* image) {
//       while (true) { image->enabled = !image->enabled; co_await Engine::WaitSeconds(0.5f); }
//   }
//   host->StartRoutine(Blink(image));
//
// A routine runs at once until its first wait. Awaiting another Routine runs it to its end first.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/runtime/Object.h"

namespace Engine {

class Component;
struct RoutineTask;

class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // co_await child: the child runs inside the same task, the caller resumes when it ends.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle caller);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

enum class WaitKind { None, NextFrame, EndOfFrame, PhysicsStep, GameSeconds, RealSeconds, Until };

// What a suspended task waits for.
struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0.0;                 // GameSeconds: Time::time; RealSeconds: realtimeSinceStartup
    int64_t frame = 0;                  // frame in which the wait began: frame waits resume later
    std::function<bool()> predicate;    // Until
};

// One started routine with its stack of nested routines (innermost last).
struct RoutineTask {
    std::vector<Routine::Handle> stack;
    RoutineWait wait;
    Component* host = nullptr;
    Ref<Object> hostAlive;  // host may die while its routine runs
    bool running = false;
    bool stopped = false;
    bool Finished() const { return stack.empty(); }
    ~RoutineTask();
};

// Stops a routine; a handle to a routine that has ended (or none) stops nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task_(std::move(task)) {}
    bool Running() const;
    explicit operator bool() const { return Running(); }
    std::shared_ptr<RoutineTask> Lock() const { return task_.lock(); }

private:
    std::weak_ptr<RoutineTask> task_;
};

namespace detail {
template <WaitKind Kind>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().task->wait = RoutineWait{Kind}; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame, after the per-frame hooks.
using NextFrame = detail::SimpleWait<WaitKind::NextFrame>;
// Resumes at the end of this frame, after rendering and the GUI pass.
using EndOfFrame = detail::SimpleWait<WaitKind::EndOfFrame>;
// Resumes after the next physics step (its hooks, simulation and contacts).
using NextPhysicsStep = detail::SimpleWait<WaitKind::PhysicsStep>;

// Scaled game seconds: does not advance while the time scale is 0.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Unscaled seconds on the engine clock (the virtual clock when headless).
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

namespace detail {
void WaitForPredicate(Routine::Handle h, std::function<bool()> predicate);
}

// Checked once a frame, after the per-frame hooks: co_await WaitUntil{[&] { return request->isDone; }};
// The predicate must be trivially destructible (capture by reference, pointers, plain values):
// GCC 12 destroys owning temporaries of a co_await expression twice, so a lambda holding a
// shared_ptr there would crash. Locals of the routine live in its frame; capture them by reference.
template <class F>
struct WaitUntil {
    static_assert(std::is_trivially_destructible_v<F>,
                  "WaitUntil predicates must not own resources (capture by reference or pointer): "
                  "GCC 12 destroys owning temporaries of a co_await expression twice");
    F predicate;
    bool await_ready() { return predicate(); }
    void await_suspend(Routine::Handle h) { detail::WaitForPredicate(h, std::function<bool()>(predicate)); }
    void await_resume() const noexcept {}
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;

}  // namespace Engine
