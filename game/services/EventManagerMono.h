#pragma once
// Host of the named events and timers behind EventManager. It belongs to the scene that is active
// when it is first needed: a scene change takes it away with its timers and listeners, and the
// next use starts afresh.
#include <string>
#include <unordered_map>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "game/services/ActionQueue.h"
#include "game/services/MulticastAction.h"

namespace Quarlow::Utils {

class EventManagerMono final : public Engine::Component {
public:
    const char* TypeName() const override { return "EventManagerMono"; }

    // The live host, created (with an empty event table) when there is none.
    static EventManagerMono& Main();

    void StartListening(const std::string& eventName, Listener listener);
    void StopListening(const std::string& eventName, const Listener& listener);
    void TriggerEvent(const std::string& eventName);

    // Timers: real time when ignoreTimeScale, scaled game time otherwise.
    Engine::RoutineHandle InvokeDelayed(Action action, float delay, bool ignoreTimeScale);
    // First call one `delay` after the start; runs until stopped or the host goes away.
    Engine::RoutineHandle InvokeRepeating(Action action, float delay, bool ignoreTimeScale);
    // At the end of the current frame.
    void InvokeInNextFrame(Action action);

    Engine::RoutineHandle StartRoutineTarget(Engine::Routine routine);
    void StopRoutineTarget(const Engine::RoutineHandle& handle);

private:
    static Engine::Ref<EventManagerMono> main;
    static std::unordered_map<std::string, MulticastAction> eventDictionary;
};

}  // namespace Quarlow::Utils
