/*
 * Collects actions from several threads under a lock and runs them as one batch on the draining
 * thread.
 */
#include "game/services/ActionQueue.h"

#include <stdexcept>

namespace Quarlow::Utils {

void ActionQueue::Enqueue(Action action) {
    if (!action) throw std::invalid_argument("Value cannot be empty (parameter 'action')");
    std::lock_guard guard(lock_);
    actions_.push_back(std::move(action));
    // Set under the lock, as in Drain, so the flag cannot end up true while the list holds an
    // action.
    noActionToExecute_.store(false);
}

void ActionQueue::Drain(std::vector<Action>& batch) {
    if (noActionToExecute_.load()) return;
    batch.clear();
    {
        std::lock_guard guard(lock_);
        batch.swap(actions_);  // the queue takes the batch's spare capacity
        noActionToExecute_.store(true);
    }
    for (const Action& action : batch) action();
}

}  // namespace Quarlow::Utils
