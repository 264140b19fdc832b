/*
 * Keeps listeners in the order of adding and calls them from a copy of the list.
 */
#include "game/services/MulticastAction.h"

#include <algorithm>

namespace Quarlow::Utils {

void MulticastAction::Add(Listener listener) {
    if (listener) listeners_.push_back(std::move(listener));
}

void MulticastAction::Remove(const Listener& listener) {
    auto last = std::find(listeners_.rbegin(), listeners_.rend(), listener);
    // base() points one past a reverse iterator's element, hence std::next: removing A from A, B,
    // A erases index 2 and leaves A, B.
    if (last != listeners_.rend()) listeners_.erase(std::next(last).base());
}

void MulticastAction::Invoke() const {
    // A listener removed during the run is still called in it.
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& listener : snapshot) listener();
}

}  // namespace Quarlow::Utils
