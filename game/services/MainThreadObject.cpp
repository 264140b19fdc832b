/*
 * Runs actions queued from other threads in the host's frame update. InitMainThread registers the
 * host in an atomic pointer, ToUpdate and ToRoutine refuse work until that is set, and Update
 * drains the static queue. A routine is wrapped in an action, so it too starts from Update.
 */
#include "game/services/MainThreadObject.h"

#include <stdexcept>

#include "engine/runtime/Application.h"
#include "engine/runtime/GameObject.h"
#include "game/services/RoutineAction.h"
#include "game/services/ServiceHost.h"

namespace Quarlow::Tools {

std::atomic<MainThreadObject*> MainThreadObject::instance{nullptr};
Utils::ActionQueue MainThreadObject::actionQueuesUpdateFunc;

void MainThreadObject::InitMainThread(bool visible) {
    // A second call changes nothing while a host is registered, even with another value of
    // visible, and outside play mode no host is made.
    if (instance.load() || !Engine::Application::isPlaying()) return;
    instance.store(Utils::CreateHost<MainThreadObject>("MainThreadExecuter",
                                                       {.hidden = !visible, .survivesSceneChanges = true}));
}

MainThreadObject& MainThreadObject::RequireInstance() {
    MainThreadObject* host = instance.load();
    if (!host)
        throw std::logic_error(
            "MainThreadObject not found: the main-thread dispatcher must first be initialised with MainThread::Init()");
    return *host;
}

void MainThreadObject::ToUpdate(Utils::Action action) {
    RequireInstance();
    actionQueuesUpdateFunc.Enqueue(std::move(action));
}

void MainThreadObject::ToRoutine(Engine::Routine routine) {
    RequireInstance();
    ToUpdate(Utils::ActionStartingRoutine(std::move(routine),
                                          [](Engine::Routine r) { RequireInstance().StartRoutine(std::move(r)); }));
}

// A host added to an object by other means than Init survives scene changes too.
void MainThreadObject::Awake() { gameObject()->DontDestroyOnLoad(); }

void MainThreadObject::OnDisable() {
    // The exchange clears the pointer only if it still names this object, so disabling another
    // MainThreadObject leaves the registered host in place. It needs a local copy because it
    // overwrites its expected value on failure.
    MainThreadObject* self = this;
    instance.compare_exchange_strong(self, nullptr);
}

void MainThreadObject::Update() { actionQueuesUpdateFunc.Drain(actionCopiedQueueUpdateFunc); }

}  // namespace Quarlow::Tools
