/*
 * Wraps plain callables as steps, so that a step kind needs no class of its own. An instant step
 * returns its action's result from Tick; a wait step notes the clock in Start, and its Tick then
 * polls the condition until it holds or the time runs out. The two text helpers build the messages
 * of such steps.
 */
#include "engine/automation/StepHelpers.h"

#include <charconv>

#include "engine/runtime/Time.h"

namespace Engine {
namespace {

class InstantStep final : public Step {
public:
    explicit InstantStep(StepAction action) : action_(std::move(action)) {}
    StepResult Tick(StepContext& context) override { return action_(context); }

private:
    StepAction action_;
};

class WaitStep final : public Step {
public:
    WaitStep(StepCondition condition, double timeout, StepObservation seen)
        : condition_(std::move(condition)), seen_(std::move(seen)), timeout_(timeout) {}

    void Start(StepContext&) override { startedAt_ = Time::realtimeSinceStartup(); }

    StepResult Tick(StepContext& context) override {
        // The condition is tested before the clock, so even a timeout of 0 gets one check.
        if (condition_(context)) return StepResult::Done();
        if (Time::realtimeSinceStartup() - startedAt_ < timeout_) return StepResult::Running();
        // seen_ runs only here, so the message describes the state at the moment of giving up.
        return StepResult::Failed("timed out after " + FormatFloat(static_cast<float>(timeout_)) +
                                  " s: " + seen_(context));
    }

private:
    StepCondition condition_;
    StepObservation seen_;
    double timeout_;
    double startedAt_ = 0.0;
};

}  // namespace

std::unique_ptr<Step> MakeInstantStep(StepAction action) { return std::make_unique<InstantStep>(std::move(action)); }

std::unique_ptr<Step> MakeWaitStep(StepCondition condition, double timeout, StepObservation seen) {
    return std::make_unique<WaitStep>(std::move(condition), timeout, std::move(seen));
}

std::string QuoteForScript(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string FormatFloat(float value) {
    // to_chars writes no terminator, so the string is built from the range it filled.
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, error == std::errc() ? end : buffer);
}

}  // namespace Engine
