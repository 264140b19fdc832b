/*
 * Runs named events and timers on one host component that Main creates on demand. Events go
 * through a static table from name to listener list, and timers are coroutines started on the
 * host, so they end with it. Each timer coroutine waits first and then calls its action if there
 * is one.
 */
#include "game/services/EventManagerMono.h"

#include "game/services/ServiceHost.h"

namespace Quarlow::Utils {
namespace {

Engine::Routine Wait(float seconds, bool ignoreTimeScale) {
    if (ignoreTimeScale) co_await Engine::WaitRealSeconds{seconds};
    else co_await Engine::WaitSeconds{seconds};
}

// The parameters are taken by value because the coroutine frame must own the action after the
// caller has returned.
Engine::Routine Delayed(Action action, float delay, bool ignoreTimeScale) {
    co_await Wait(delay, ignoreTimeScale);
    if (action) action();
}

Engine::Routine Repeating(Action action, float delay, bool ignoreTimeScale) {
    // The next wait starts only after the action returns, and an empty action leaves the loop
    // waiting until it is stopped.
    while (true) {
        co_await Wait(delay, ignoreTimeScale);
        if (action) action();
    }
}

Engine::Routine AtEndOfFrame(Action action) {
    co_await Engine::EndOfFrame{};
    if (action) action();
}

}  // namespace

Engine::Ref<EventManagerMono> EventManagerMono::main;
std::unordered_map<std::string, MulticastAction> EventManagerMono::eventDictionary;

EventManagerMono& EventManagerMono::Main() {
    if (!main) {
        main = CreateHost<EventManagerMono>("EventManagerMono (Singleton)", {.hidden = true});
        // The table is static and outlives the host, so listeners of the previous host must be
        // dropped here.
        eventDictionary.clear();
    }
    return *main;
}

void EventManagerMono::StartListening(const std::string& eventName, Listener listener) {
    eventDictionary[eventName].Add(std::move(listener));
}

void EventManagerMono::StopListening(const std::string& eventName, const Listener& listener) {
    // Looking up with find keeps an unknown name from adding an empty entry, which operator[]
    // would do.
    if (auto entry = eventDictionary.find(eventName); entry != eventDictionary.end()) entry->second.Remove(listener);
}

void EventManagerMono::TriggerEvent(const std::string& eventName) {
    if (auto entry = eventDictionary.find(eventName); entry != eventDictionary.end()) entry->second.Invoke();
}

Engine::RoutineHandle EventManagerMono::InvokeDelayed(Action action, float delay, bool ignoreTimeScale) {
    return StartRoutine(Delayed(std::move(action), delay, ignoreTimeScale));
}

Engine::RoutineHandle EventManagerMono::InvokeRepeating(Action action, float delay, bool ignoreTimeScale) {
    return StartRoutine(Repeating(std::move(action), delay, ignoreTimeScale));
}

void EventManagerMono::InvokeInNextFrame(Action action) { StartRoutine(AtEndOfFrame(std::move(action))); }

Engine::RoutineHandle EventManagerMono::StartRoutineTarget(Engine::Routine routine) {
    return StartRoutine(std::move(routine));
}

void EventManagerMono::StopRoutineTarget(const Engine::RoutineHandle& handle) { StopRoutine(handle); }

}  // namespace Quarlow::Utils
