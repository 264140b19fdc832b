#pragma once
// Posting work to the main thread from SDK threads: Init once at boot, then ToUpdate from anywhere.
#include "engine/runtime/Routine.h"
#include "game/services/ActionQueue.h"

namespace Quarlow::Tools {

class MainThread {
public:
    MainThread() = delete;

    static void Init();
    // Any thread; runs `action` in the next frame update. Throws before Init or for an empty action.
    static void ToUpdate(Utils::Action action);
    // Any thread; starts `routine` on the main thread at the next frame update.
    static void ToRoutine(Engine::Routine routine);
};

}  // namespace Quarlow::Tools
