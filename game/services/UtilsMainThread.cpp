/*
 * Forwards work to MainThreadDispatcher, choosing the queue by Segment for actions and the host by
 * argument type for routines. Initialize must come first, because the dispatcher rejects work
 * until its instance exists.
 */
#include "game/services/UtilsMainThread.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "game/services/MainThreadDispatcher.h"

namespace Quarlow::Utils {

void MainThread::Initialize() {
    MainThreadDispatcher::Initialize();
    Engine::Debug::Log("MainThreadDispatcher initialised");
}

void MainThread::Call(Action action, Segment segment) {
    switch (segment) {
        case Segment::Frame: return MainThreadDispatcher::ExecuteInFrame(std::move(action));
        case Segment::PhysicsStep: return MainThreadDispatcher::ExecuteInPhysicsStep(std::move(action));
        case Segment::LateFrame: return MainThreadDispatcher::ExecuteInLateFrame(std::move(action));
    }
    // Each case returns, so only a value cast from outside the enumerators gets here, and nothing
    // has been queued by then.
    throw std::out_of_range("Argument out of range (parameter 'segment'): " +
                            std::to_string(static_cast<int>(segment)) + " is not a MainThread::Segment");
}

void MainThread::Call(TimingRoutine routine) { MainThreadDispatcher::ExecuteRoutine(std::move(routine)); }

void MainThread::Call(Engine::Routine routine) { MainThreadDispatcher::ExecuteRoutine(std::move(routine)); }

}  // namespace Quarlow::Utils
