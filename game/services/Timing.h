#pragma once
// The routine scheduler for work that belongs to no particular component: one hidden host,
// created on first use, that lives for the whole run.
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"

namespace Quarlow::Utils {

// Marks a routine for the Timing scheduler where a call could run it on either host
// (MainThread::Call runs a bare Engine::Routine on the dispatcher).
struct TimingRoutine {
    Engine::Routine routine;
};

class Timing final : public Engine::Component {
public:
    const char* TypeName() const override { return "Timing"; }

    // Main thread. Runs `routine` at once until its first wait; the handle is empty once it ends.
    static Engine::RoutineHandle RunCoroutine(Engine::Routine routine);

private:
    static Timing& Host();
    static Engine::Ref<Timing> host;
};

}  // namespace Quarlow::Utils
