#pragma once
// Listeners of a named event. A listener's identity is the Listener value it was made into: keep
// that value to stop listening later, because two listeners made from the same function (or a
// lambda passed straight to StartListening) are different listeners.
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Quarlow::Utils {

class Listener {
public:
    Listener() = default;
    template <class F>
        requires(!std::same_as<std::remove_cvref_t<F>, Listener> && std::invocable<F&>)
    Listener(F&& function) : target_(std::make_shared<const std::function<void()>>(std::forward<F>(function))) {}

    void operator()() const { (*target_)(); }
    explicit operator bool() const { return target_ && *target_; }
    // Copies compare equal; separately made listeners never do.
    bool operator==(const Listener&) const = default;

private:
    std::shared_ptr<const std::function<void()>> target_;
};

// An ordered list of listeners, invoked in the order they were added.
class MulticastAction {
public:
    // An empty listener is not added.
    void Add(Listener listener);
    // Removes the most recently added copy of `listener`, if any.
    void Remove(const Listener& listener);
    // Over a snapshot, so listeners may add or remove listeners while it runs.
    void Invoke() const;

private:
    std::vector<Listener> listeners_;
};

}  // namespace Quarlow::Utils
