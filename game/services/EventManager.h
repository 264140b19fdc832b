#pragma once
// Named events and timers for main-thread code; everything lives on the scene host
// EventManagerMono, so listeners and timers end with the scene they were made in.
#include <string>

#include "game/services/EventManagerMono.h"

namespace Quarlow::Utils {

class EventManager {
public:
    EventManager() = delete;

    static void StartListening(const std::string& eventName, Listener listener) {
        EventManagerMono::Main().StartListening(eventName, std::move(listener));
    }
    static void StopListening(const std::string& eventName, const Listener& listener) {
        EventManagerMono::Main().StopListening(eventName, listener);
    }
    static void TriggerEvent(const std::string& eventName) { EventManagerMono::Main().TriggerEvent(eventName); }

    static Engine::RoutineHandle InvokeDelayed(Action action, float delay, bool ignoreTimeScale) {
        return EventManagerMono::Main().InvokeDelayed(std::move(action), delay, ignoreTimeScale);
    }
    static Engine::RoutineHandle InvokeRepeating(Action action, float delay, bool ignoreTimeScale) {
        return EventManagerMono::Main().InvokeRepeating(std::move(action), delay, ignoreTimeScale);
    }
    static void InvokeInNextFrame(Action action) { EventManagerMono::Main().InvokeInNextFrame(std::move(action)); }

    static Engine::RoutineHandle StartRoutine(Engine::Routine routine) {
        return EventManagerMono::Main().StartRoutineTarget(std::move(routine));
    }
    // A missing or stale handle stops nothing.
    static void StopRoutine(const Engine::RoutineHandle& handle) { EventManagerMono::Main().StopRoutineTarget(handle); }
};

}  // namespace Quarlow::Utils
