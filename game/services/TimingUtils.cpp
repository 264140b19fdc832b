/*
 * Delays an action by a number of frames with a coroutine on the Timing scheduler.
 */
#include "game/services/TimingUtils.h"

#include "game/services/Timing.h"

namespace Quarlow::Utils {
namespace {

Engine::Routine CallAfterFrames(Action action, int framesDelayed) {
    // With framesDelayed 2 the routine is resumed twice and calls the action on the second resume.
    for (int waited = 0; waited < framesDelayed; ++waited) co_await Engine::NextFrame{};
    if (action) action();
}

}  // namespace

Engine::RoutineHandle TimingUtils::CallInNextFrame(Action action, int framesDelayed) {
    return Timing::RunCoroutine(CallAfterFrames(std::move(action), framesDelayed));
}

}  // namespace Quarlow::Utils
