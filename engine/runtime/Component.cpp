/*
 * Connects a component to its object and the world: enabling is reported to the world, and
 * routines are started and stopped there while the component keeps its own list of them.
 */
#include "engine/runtime/Component.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace Engine {

Component::~Component() = default;

const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World::Get().OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject_->activeInHierarchy() || IsDestroyPending()) {
        Debug::LogWarning(std::string("A routine could not be started on '") + name() +
                          "' because its object is inactive or being destroyed");
        return {};
    }
    // Ended tasks are dropped at each start, so a component that keeps starting short routines
    // does not pile them up.
    std::erase_if(routines_, [](const auto& t) { return t->stopped || t->Finished(); });
    auto task = World::Get().StartRoutine(this, std::move(routine));
    if (!task) return {};
    routines_.push_back(task);
    return RoutineHandle(task);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    auto task = handle.Lock();
    // A handle to another component's routine is ignored.
    if (!task || task->host != this) return;
    World::Get().StopRoutine(*task);
}

void Component::StopAllRoutines() {
    // The list is emptied before anything is stopped, so a change to routines_ during the stopping
    // cannot upset the loop.
    auto tasks = std::move(routines_);
    routines_.clear();
    World* world = World::Current();
    for (auto& task : tasks)
        if (world) world->StopRoutine(*task);
}

}  // namespace Engine
