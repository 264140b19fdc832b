#pragma once
// Stand-in for the mobile back-end SDK: the dependency check a game runs before it starts the
// SDK's modules, and the default application instance. Like the real SDK, the check answers on a
// worker thread after a short real delay. Its answer, delay and a hold are stand-in controls, so
// tests can make it fail or keep it running.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace Engine::Backend {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

std::string_view ToString(DependencyStatus status);

class App {
public:
    // The process-wide default instance, created on first use. Any thread.
    static App& DefaultApp();
    const std::string& name() const { return name_; }

    // Any thread. Starts a check on a worker thread, which later calls `continuation` with the
    // status (on that worker).
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);

    // Stand-in controls.
    struct CheckBehaviour {
        std::chrono::milliseconds delay{150};
        DependencyStatus answer = DependencyStatus::Available;
    };
    // Applies to checks started afterwards.
    static void SetCheckBehaviour(CheckBehaviour behaviour);
    // While held, checks whose delay has passed wait to answer until released.
    static void HoldAnswers(bool hold);
    // Checks started since the process began.
    static int checksStarted();
    // Blocks until every started check has run its continuation (releases nothing by itself).
    static void WaitForChecks();

private:
    App() = default;
    std::string name_ = "[DEFAULT]";
};

}  // namespace Engine::Backend
