#pragma once
#include "engine/runtime/Routine.h"
#include "game/services/ActionQueue.h"

namespace Quarlow::Utils {

class TimingUtils {
public:
    TimingUtils() = delete;

    // Invokes `action` (if given) after `framesDelayed` frame updates, on the Timing scheduler;
    // 0 or less invokes it before returning.
    static Engine::RoutineHandle CallInNextFrame(Action action, int framesDelayed);
};

}  // namespace Quarlow::Utils
