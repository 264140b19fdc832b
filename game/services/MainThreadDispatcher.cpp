/*
 * Passes work from any thread to the main thread through three static queues, one per point of the
 * frame. Execute checks that a dispatcher exists and enqueues; the instance's Update, LateUpdate
 * and FixedUpdate each drain their own queue into their own batch list. Routines travel as actions
 * in the frame-update queue.
 */
#include "game/services/MainThreadDispatcher.h"

#include <stdexcept>

#include "game/services/RoutineAction.h"

namespace Quarlow::Utils {

ActionQueue MainThreadDispatcher::actionQueuesUpdateFunc;
ActionQueue MainThreadDispatcher::actionQueuesLateUpdateFunc;
ActionQueue MainThreadDispatcher::actionQueuesFixedUpdateFunc;

void MainThreadDispatcher::Execute(ActionQueue& queue, Action action) {
    // This check comes first, so before Initialize even an empty action gets std::logic_error. It
    // only reads whether an instance exists, because creating one belongs to the main thread.
    if (!IsValueCreated())
        throw std::logic_error(
            "MainThreadDispatcher not found: the dispatcher must first be initialised with MainThread::Initialize()");
    queue.Enqueue(std::move(action));
}

void MainThreadDispatcher::ExecuteInFrame(Action action) { Execute(actionQueuesUpdateFunc, std::move(action)); }
void MainThreadDispatcher::ExecuteInPhysicsStep(Action action) { Execute(actionQueuesFixedUpdateFunc, std::move(action)); }
void MainThreadDispatcher::ExecuteInLateFrame(Action action) { Execute(actionQueuesLateUpdateFunc, std::move(action)); }

void MainThreadDispatcher::ExecuteRoutine(TimingRoutine routine) {
    ExecuteInFrame(ActionStartingRoutine(std::move(routine.routine),
                                         [](Engine::Routine r) { Timing::RunCoroutine(std::move(r)); }));
}

void MainThreadDispatcher::ExecuteRoutine(Engine::Routine routine) {
    // The lambda looks up the instance when the action runs, which is inside Update on the main
    // thread.
    ExecuteInFrame(ActionStartingRoutine(std::move(routine),
                                         [](Engine::Routine r) { Instance()->StartRoutine(std::move(r)); }));
}

void MainThreadDispatcher::Update() { actionQueuesUpdateFunc.Drain(actionCopiedQueueUpdateFunc); }
void MainThreadDispatcher::LateUpdate() { actionQueuesLateUpdateFunc.Drain(actionCopiedQueueLateUpdateFunc); }
void MainThreadDispatcher::FixedUpdate() { actionQueuesFixedUpdateFunc.Drain(actionCopiedQueueFixedUpdateFunc); }

}  // namespace Quarlow::Utils
