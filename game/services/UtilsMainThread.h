#pragma once
// Posting work to a chosen point of the main thread's frame: Initialize once, then Call from anywhere.
#include "engine/runtime/Routine.h"
#include "game/services/ActionQueue.h"
#include "game/services/Timing.h"

namespace Quarlow::Utils {

class MainThread {
public:
    enum class Segment { Frame = 0, PhysicsStep = 1, LateFrame = 2 };

    MainThread() = delete;

    static void Initialize();
    // Any thread. Throws std::out_of_range for a value outside Segment, and as
    // MainThreadDispatcher::ExecuteIn... does.
    static void Call(Action action, Segment segment);
    // Any thread; the routine starts at the next frame update on the Timing scheduler.
    static void Call(TimingRoutine routine);
    // Any thread; the routine starts at the next frame update on the dispatcher.
    static void Call(Engine::Routine routine);
};

}  // namespace Quarlow::Utils
