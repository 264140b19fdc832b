#pragma once
// The host that runs work queued from other threads (SDK callbacks and continuations) in the
// next frame update. Created once by MainThread::Init and kept for the whole run.
#include <atomic>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "game/services/ActionQueue.h"

namespace Quarlow::Tools {

class MainThreadObject final : public Engine::Component {
public:
    const char* TypeName() const override { return "MainThreadObject"; }

    // Creates the "MainThreadExecuter" host unless there is one; hidden unless `visible`.
    static void InitMainThread(bool visible = false);
    // Any thread. Throws std::logic_error before InitMainThread, std::invalid_argument for an
    // empty action.
    static void ToUpdate(Utils::Action action);
    // Any thread. The routine starts on the host at the next frame update.
    static void ToRoutine(Engine::Routine routine);

    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    static MainThreadObject& RequireInstance();

    // Atomic because other threads test it before queuing; cleared before the host dies.
    static std::atomic<MainThreadObject*> instance;
    static Utils::ActionQueue actionQueuesUpdateFunc;
    std::vector<Utils::Action> actionCopiedQueueUpdateFunc;
};

}  // namespace Quarlow::Tools
