/*
 * Manages who owns a coroutine's frame, and records in the task what a suspended routine waits
 * for.
 */
#include "engine/runtime/Routine.h"

#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace Engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::await_suspend(Handle caller) {
    RoutineTask* task = caller.promise().task;
    // Release hands the frame to the task; otherwise the awaited Routine's destructor would
    // destroy it a second time.
    Handle child = Release();
    child.promise().task = task;
    task->stack.push_back(child);
}

RoutineTask::~RoutineTask() {
    // Innermost first, so a nested routine goes before the caller whose locals it may refer to.
    while (!stack.empty()) {
        stack.back().destroy();
        stack.pop_back();
    }
}

bool RoutineHandle::Running() const {
    auto task = task_.lock();
    return task && !task->stopped && !task->Finished();
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    // The deadline is absolute: waiting 0.5 at time 10 stores 10.5.
    h.promise().task->wait = RoutineWait{WaitKind::GameSeconds, Time::time() + seconds};
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    h.promise().task->wait = RoutineWait{WaitKind::RealSeconds, Time::realtimeSinceStartup() + seconds};
}

void detail::WaitForPredicate(Routine::Handle h, std::function<bool()> predicate) {
    RoutineWait wait{WaitKind::Until};
    wait.predicate = std::move(predicate);
    h.promise().task->wait = std::move(wait);
}

}  // namespace Engine
