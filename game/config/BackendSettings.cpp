/*
 * Starts the configured back-end modules in two steps: a dependency check answers through a
 * callback, and a successful answer queues the module start for the main thread's update. One flag
 * marks a check in progress and another a finished start, and either one turns a new request away.
 */
#include "game/config/BackendSettings.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "game/services/ToolsMainThread.h"

namespace Quarlow::Projects::Ironhowl {

using Engine::Backend::App;
using Engine::Backend::DependencyStatus;

void BackendSettings::Initialize() {
    if (m_isInitialized || m_hasProcess) return;
    // Set before the call: a callback that ran first would otherwise have its reset overwritten,
    // leaving the flag stuck.
    m_hasProcess = true;
    App::CheckAndFixDependenciesAsync([this](DependencyStatus status) { OnDependenciesChecked(status); });
}

// On the SDK's worker thread.
void BackendSettings::OnDependenciesChecked(DependencyStatus status) {
    if (status != DependencyStatus::Available) {
        Engine::Debug::LogError("Could not resolve all back-end dependencies: " + std::string(Engine::Backend::ToString(status)));
    } else {
        try {
            Tools::MainThread::ToUpdate([this] { StartFrameworks(); });
        } catch (const std::exception& error) {  // no main-thread host yet: an exception here would end the process
            Engine::Debug::LogError(std::string("Back-end modules not started: ") + error.what());
        }
    }
    m_hasProcess = false;
}

void BackendSettings::StartFrameworks() {
    // An empty list starts nothing but still ends as initialised.
    for (Enums::BackendModule module : m_frameworks) {
        switch (module) {
            case Enums::BackendModule::Analytics:
                if (analyticsInitialization) analyticsInitialization();
                break;
            case Enums::BackendModule::CrashReporting:
                App::DefaultApp();
                break;
            // Authentication, DynamicLinks and Databasse may be listed but have no start step
            // here.
            default:
                break;
        }
    }
    m_isInitialized = true;
}

}  // namespace Quarlow::Projects::Ironhowl
