/*
 * Starts routines on one shared host that survives scene changes.
 */
#include "game/services/Timing.h"

#include "game/services/ServiceHost.h"

namespace Quarlow::Utils {

Engine::Ref<Timing> Timing::host;

Timing& Timing::Host() {
    // Tested on each call, so a new host is made if the stored one is gone.
    if (!host) host = CreateHost<Timing>("Timing (Singleton)", {.hidden = true, .survivesSceneChanges = true});
    return *host;
}

Engine::RoutineHandle Timing::RunCoroutine(Engine::Routine routine) { return Host().StartRoutine(std::move(routine)); }

}  // namespace Quarlow::Utils
