#pragma once
// Runs work queued from any thread at one of three points of the frame on the main thread: the
// frame update, the late frame update or the physics step.
#include <vector>

#include "engine/runtime/Routine.h"
#include "game/services/ActionQueue.h"
#include "game/services/Singleton.h"
#include "game/services/Timing.h"

namespace Quarlow::Utils {

class MainThreadDispatcher final : public Singleton<MainThreadDispatcher> {
public:
    const char* TypeName() const override { return "MainThreadDispatcher"; }

    // Any thread. Throw std::logic_error before Initialize, std::invalid_argument for an empty
    // action.
    static void ExecuteInFrame(Action action);
    static void ExecuteInPhysicsStep(Action action);
    static void ExecuteInLateFrame(Action action);
    // Any thread. Started at the next frame update: on the Timing scheduler, or on the dispatcher.
    static void ExecuteRoutine(TimingRoutine routine);
    static void ExecuteRoutine(Engine::Routine routine);

    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    static void Execute(ActionQueue& queue, Action action);

    static ActionQueue actionQueuesUpdateFunc;
    static ActionQueue actionQueuesLateUpdateFunc;
    static ActionQueue actionQueuesFixedUpdateFunc;
    std::vector<Action> actionCopiedQueueUpdateFunc;
    std::vector<Action> actionCopiedQueueLateUpdateFunc;
    std::vector<Action> actionCopiedQueueFixedUpdateFunc;
};

}  // namespace Quarlow::Utils
