#pragma once
// One step of an automation script. The runner starts the current step, then ticks it once per
// frame (in the input phase, before the frame's updates) until it is done or fails; steps that
// finish at once let the next step run in the same frame.
#include <string>

namespace Engine {

class InputSystem;
class LogHistory;

struct StepContext {
    InputSystem* input = nullptr;  // nullptr when the run has no input system
    const LogHistory* log = nullptr;
};

struct StepResult {
    enum class State { Running, Done, Failed };
    State state = State::Done;
    std::string message;  // for Failed: what was expected and what was found

    static StepResult Running() { return {State::Running, {}}; }
    static StepResult Done() { return {State::Done, {}}; }
    static StepResult Failed(std::string message) { return {State::Failed, std::move(message)}; }
    static StepResult Check(bool holds, std::string failure) { return holds ? Done() : Failed(std::move(failure)); }
};

class Step {
public:
    virtual ~Step() = default;
    // When the step becomes the current one.
    virtual void Start(StepContext& context) {}
    virtual StepResult Tick(StepContext& context) = 0;
};

}  // namespace Engine
