// The routine scheduler half of World: starting, resuming, waiting and stopping routines.
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace Engine {

// The first stretch of the routine runs inside this call. The result is nullptr for an invalid
// routine and also for one that is already finished on return, so null means there is nothing left
// to stop.
std::shared_ptr<RoutineTask> World::StartRoutine(Component* host, Routine routine) {
    if (!routine.Valid()) return nullptr;
    auto task = std::make_shared<RoutineTask>();
    task->host = host;
    task->hostAlive = Ref<Object>(host);
    Routine::Handle h = routine.Release();
    // Set before the first resume, so the body can reach its task from the start. The pointer is
    // raw because the task owns the frame, not the other way round.
    h.promise().task = task.get();
    task->stack.push_back(h);
    Resume(task);
    return task->Finished() ? nullptr : task;
}

// A routine may stop itself, and destroying a coroutine that is executing is undefined. While it
// runs, only the flag is set, and Resume destroys the frames once control is back.
void World::StopRoutine(RoutineTask& task) {
    task.stopped = true;
    if (!task.running) DestroyFrames(task);
}

void World::DestroyFrames(RoutineTask& task) {
    // Innermost first, since a nested routine may refer to its caller's locals. Each handle is
    // popped before destroy(), so code run by a destructor cannot find it again.
    while (!task.stack.empty()) {
        Routine::Handle h = task.stack.back();
        task.stack.pop_back();
        h.destroy();
    }
}

// Runs the task until it waits, ends or is stopped. If A awaits B, B is on top of the stack and is
// resumed next; when B is done it is popped and A goes on, all in one call. Only a suspension that
// leaves the same handle on top counts as a wait.
void World::Resume(const std::shared_ptr<RoutineTask>& task) {
    task->running = true;
    while (!task->stack.empty() && !task->stopped) {
        Routine::Handle h = task->stack.back();
        task->wait = RoutineWait{};
        h.resume();
        if (h.done()) {
            // Taken out before destroy(), because the promise lives inside the frame.
            std::exception_ptr error = h.promise().error;
            task->stack.pop_back();
            h.destroy();
            if (error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    std::string where = task->hostAlive ? std::string(task->host->TypeName()) + " on '" + task->host->name() + "'" : "a routine";
                    Debug::LogException(std::runtime_error("routine of " + where + ": " + e.what()));
                } catch (...) {
                    Debug::LogError("a routine threw a non-standard exception");
                }
                // An error ends the whole task: outer routines are not resumed and do not see the
                // exception, their frames are just destroyed below.
                task->stopped = true;
            }
            continue;  // the caller of a finished nested routine goes on at once
        }
        if (task->stack.back() != h) continue;  // it awaited a nested routine: run that now
        break;
    }
    task->running = false;
    if (task->stopped) {
        DestroyFrames(*task);
        return;
    }
    if (!task->stack.empty()) Enqueue(task);
}

void World::Enqueue(const std::shared_ptr<RoutineTask>& task) {
    task->wait.frame = Time::frameCount();
    switch (task->wait.kind) {
        case WaitKind::EndOfFrame: endOfFrameWaits_.push_back(task); break;
        case WaitKind::PhysicsStep: physicsWaits_.push_back(task); break;
        case WaitKind::None:  // a bare co_await of something unknown: treat as the next frame
            task->wait.kind = WaitKind::NextFrame;
            [[fallthrough]];
        default: frameWaits_.push_back(task); break;
    }
}

bool World::IsFrameWaitReady(const RoutineTask& task) const {
    constexpr double kTolerance = 1e-9;  // frame times summed in float must not cost a frame
    // A wait begun in frame 10 is ready in frame 11 at the earliest, even for zero seconds.
    if (Time::frameCount() <= task.wait.frame) return false;
    switch (task.wait.kind) {
        case WaitKind::GameSeconds: return Time::time() + kTolerance >= task.wait.until;
        case WaitKind::RealSeconds: return Time::realtimeSinceStartup() + kTolerance >= task.wait.until;
        case WaitKind::Until: return task.wait.predicate && task.wait.predicate();
        default: return true;
    }
}

void World::ResumeBucket(std::vector<std::shared_ptr<RoutineTask>>& bucket, bool checkReady) {
    if (bucket.empty()) return;
    // Resumed tasks may queue themselves again in the same bucket. Moving the batch out keeps this
    // loop's iterators valid and leaves new waits for the next pass, so a routine that waits again
    // each time cannot loop here forever.
    auto batch = std::move(bucket);
    bucket.clear();
    std::vector<std::shared_ptr<RoutineTask>> still;
    for (auto& task : batch) {
        if (task->stopped || task->Finished()) continue;
        bool ready = true;
        if (checkReady) {
            try {
                ready = IsFrameWaitReady(*task);
            } catch (const std::exception& e) {
                Debug::LogException(std::runtime_error(std::string("routine wait condition: ") + e.what()));
                // A throwing condition ends only its own task; the rest of the batch still gets
                // its turn.
                StopRoutine(*task);
                continue;
            }
        }
        if (!ready) {
            still.push_back(task);
            continue;
        }
        Resume(task);
    }
    // Tasks that kept waiting go before those that began a new wait during this pass.
    still.insert(still.end(), bucket.begin(), bucket.end());
    // With A, B and C queued and only B ready and waiting anew, the order becomes A, C, B.
    bucket = std::move(still);
}

void World::ResumeFrameRoutines() { ResumeBucket(frameWaits_, true); }
// No readiness check here or for physics steps: reaching the phase is itself the condition.
void World::ResumeEndOfFrameRoutines() { ResumeBucket(endOfFrameWaits_, false); }
void World::ResumePhysicsStepRoutines() { ResumeBucket(physicsWaits_, false); }

}  // namespace Engine
