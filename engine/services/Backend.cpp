/*
 * Runs each dependency check on its own thread, which sits out a delay, then any hold, and then
 * passes the configured answer to the continuation. One mutex guards the settings, the counter and
 * the list of threads, and a condition variable wakes the workers when the hold changes or the
 * process closes. A check copies delay and answer when it starts, while a hold also affects checks
 * already running.
 */
#include "engine/services/Backend.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Engine::Backend {
namespace {

struct CheckState {
    std::mutex mutex;
    std::condition_variable changed;
    App::CheckBehaviour behaviour;
    bool hold = false;
    bool closing = false;
    int started = 0;
    std::vector<std::thread> workers;

    // Workers still running at exit would touch destroyed statics: release and join them.
    ~CheckState() {
        {
            std::lock_guard lock(mutex);
            closing = true;
        }
        changed.notify_all();
        for (std::thread& worker : workers) worker.join();
    }
};

CheckState& State() {
    static CheckState state;
    return state;
}

void RunCheck(App::CheckBehaviour behaviour, const std::function<void(DependencyStatus)>& continuation) {
    CheckState& state = State();
    {
        std::unique_lock lock(state.mutex);
        // Only closing ends the delay early; a wake-up from HoldAnswers goes back to waiting for
        // the remaining time.
        state.changed.wait_for(lock, behaviour.delay, [&] { return state.closing; });
        // closing overrides a hold, or the join in the destructor would never return.
        state.changed.wait(lock, [&] { return !state.hold || state.closing; });
    }
    // Called with the mutex released, so the continuation may start another check without
    // deadlocking. It runs at closing too.
    continuation(behaviour.answer);
}

}  // namespace

std::string_view ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "Unknown";
}

App& App::DefaultApp() {
    static App app;
    return app;
}

void App::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    CheckState& state = State();
    std::lock_guard lock(state.mutex);
    ++state.started;
    state.workers.emplace_back(RunCheck, state.behaviour, std::move(continuation));
}

void App::SetCheckBehaviour(CheckBehaviour behaviour) {
    std::lock_guard lock(State().mutex);
    State().behaviour = behaviour;
}

void App::HoldAnswers(bool hold) {
    CheckState& state = State();
    {
        std::lock_guard lock(state.mutex);
        state.hold = hold;
    }
    state.changed.notify_all();
}

int App::checksStarted() {
    std::lock_guard lock(State().mutex);
    return State().started;
}

void App::WaitForChecks() {
    CheckState& state = State();
    for (;;) {
        std::vector<std::thread> running;
        {
            std::lock_guard lock(state.mutex);
            // Joined outside the lock, because workers need the mutex to finish. The loop then
            // looks again, as a continuation may have started further checks.
            running.swap(state.workers);
        }
        if (running.empty()) return;
        for (std::thread& worker : running) worker.join();
    }
}

}  // namespace Engine::Backend
