#pragma once
#include <memory>
#include <utility>

#include "engine/runtime/Routine.h"
#include "game/services/ActionQueue.h"

namespace Quarlow::Utils {

// An action that hands `routine` to `start` when it runs. Actions must be copyable and routines
// are not, so the routine waits in a shared slot; the action is meant to run once.
template <class Start>
Action ActionStartingRoutine(Engine::Routine routine, Start start) {
    auto pending = std::make_shared<Engine::Routine>(std::move(routine));
    return [pending, start = std::move(start)] { start(std::move(*pending)); };
}

}  // namespace Quarlow::Utils
