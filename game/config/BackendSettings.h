#pragma once
// The back-end block of the Core configuration: which back-end modules to start, and their
// one-time start-up (dependency check on the SDK's worker, module start on the main thread).
#include <atomic>
#include <functional>
#include <vector>

#include "engine/services/Backend.h"
#include "game/config/Enums.h"

namespace Quarlow::Projects::Ironhowl {

class BackendSettings {
public:
    // Idle → running (m_hasProcess) → initialised; a failed check goes back to idle, so a later
    // call tries again. Main thread.
    void Initialize();

    // Started in the next frame update after a successful check. Set by the analytics log, which
    // owns that module's start; unset, the Analytics entry starts nothing.
    static inline std::function<void()> analyticsInitialization;

    std::vector<Enums::BackendModule> m_frameworks;
    // Atomic because the SDK's worker clears m_hasProcess while the main thread may read it.
    std::atomic<bool> m_isInitialized{false};
    std::atomic<bool> m_hasProcess{false};

private:
    void OnDependenciesChecked(Engine::Backend::DependencyStatus status);
    void StartFrameworks();
};

}  // namespace Quarlow::Projects::Ironhowl
