#pragma once
// Work handed to the main thread from any thread, run in one batch at a fixed point of the frame.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace Quarlow::Utils {

using Action = std::function<void()>;

class ActionQueue {
public:
    // Any thread. Throws std::invalid_argument for an empty action.
    void Enqueue(Action action);

    // Main thread. Moves everything queued into `batch` (the caller's list, reused from frame to
    // frame) and runs it in queue order outside the lock, so an action may queue more: those wait
    // for the next drain. A throwing action ends the batch; the rest of it is lost.
    void Drain(std::vector<Action>& batch);

private:
    std::mutex lock_;
    std::vector<Action> actions_;
    // Lets the drain skip the lock on the usual frame where nothing was queued.
    std::atomic<bool> noActionToExecute_{true};
};

}  // namespace Quarlow::Utils
