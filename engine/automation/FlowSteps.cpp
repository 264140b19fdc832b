/*
 * Registers the steps that wait and the one that quits. Each factory reads its arguments while the
 * script is parsed and captures them by value, because the step runs long after the StepArgs are
 * gone. Waits for a scene, object or log line pair a condition with a time-out and a function that
 * words the failure, which looks up the state at the time it is called.
 */
#include <cstdint>

#include "engine/automation/BuiltinSteps.h"
#include "engine/automation/LogHistory.h"
#include "engine/automation/ObjectLookup.h"
#include "engine/automation/ScriptError.h"
#include "engine/automation/StepHelpers.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"

namespace Engine {
namespace {

// Lets `count` whole frames run before the next step.
class WaitFramesStep final : public Step {
public:
    explicit WaitFramesStep(int64_t count) : remaining_(count) {}
    // With a count of 2 the ticks see 2, 1 and 0: two frames end in Running and the third tick is
    // Done. A count of 0 is done on its first tick, within the same frame.
    StepResult Tick(StepContext&) override { return remaining_-- > 0 ? StepResult::Running() : StepResult::Done(); }

private:
    int64_t remaining_;
};

// Engine-clock seconds: the virtual clock when headless, so long waits take no real time.
class WaitSecondsStep final : public Step {
public:
    explicit WaitSecondsStep(double seconds) : seconds_(seconds) {}
    // The target is set when the step becomes current, not when it is parsed, so time spent in
    // earlier steps does not count. The small slack keeps a clock that rounding leaves just under
    // the target from costing another frame.
    void Start(StepContext&) override { until_ = Time::realtimeSinceStartup() + seconds_ - 1e-9; }
    StepResult Tick(StepContext&) override {
        return Time::realtimeSinceStartup() >= until_ ? StepResult::Done() : StepResult::Running();
    }

private:
    double seconds_;
    double until_ = 0.0;
};

// Reads the optional tail of a wait, so the factory must have taken the name or text from args
// first.
double Timeout(StepArgs& args) {
    return args.Keyword("timeout") ? args.NonNegative("a time-out in seconds") : kDefaultWaitTimeout;
}

bool IsActiveScene(const std::string& name) {
    Scene& scene = SceneManager::GetActiveScene();
    return scene.name() == name || scene.path() == name;
}

}  // namespace

void RegisterFlowSteps(StepRegistry& registry) {
    registry.Register("wait frames", [](StepArgs& args) -> std::unique_ptr<Step> {
        int frames = args.Int("a frame count");
        // Throwing during parsing reports the mistake with its line before any step runs.
        if (frames < 0) throw ScriptError("'wait frames' needs a frame count of 0 or more");
        return std::make_unique<WaitFramesStep>(frames);
    });
    registry.Register("wait seconds", [](StepArgs& args) -> std::unique_ptr<Step> {
        return std::make_unique<WaitSecondsStep>(args.NonNegative("a number of seconds"));
    });
    registry.Register("wait scene", [](StepArgs& args) {
        std::string name = args.Text("a scene name");
        return MakeWaitStep([name](StepContext&) { return IsActiveScene(name); }, Timeout(args),
                            [name](StepContext&) {
                                return "expected scene '" + name + "', found '" +
                                       SceneManager::GetActiveScene().name() + "'";
                            });
    });
    registry.Register("wait object", [](StepArgs& args) {
        std::string name = args.Text("an object name or path");
        // Find passes over inactive objects, so an object that exists but is switched off keeps
        // the wait going; DescribeObjectState then tells "inactive" apart from a missing object.
        return MakeWaitStep(
            [name](StepContext&) { return GameObject::Find(name) != nullptr; }, Timeout(args),
            [name](StepContext&) { return "expected '" + name + "' active, found " + DescribeObjectState(name); });
    });
    registry.Register("wait log", [](StepArgs& args) {
        std::string text = args.Text("the text of a log line");
        return MakeWaitStep(
            [text](StepContext& context) { return context.log->Find(text).has_value(); }, Timeout(args),
            [text](StepContext&) { return "expected a log line containing " + QuoteForScript(text) + ", found none"; });
    });
    registry.Register("quit", [](StepArgs& args) {
        int code = args.AtEnd() ? 0 : args.Int("an exit status from 0 to 255");
        // POSIX systems keep only the low eight bits of an exit status, so 256 would reach the
        // caller as 0, a success.
        if (code < 0 || code > 255) throw ScriptError("'quit' needs an exit status from 0 to 255");
        return MakeInstantStep([code](StepContext&) {
            // The runner sees the quit request after this step is done, skips the remaining steps
            // and does not call Quit again.
            Application::Quit(code);
            return StepResult::Done();
        });
    });
}

}  // namespace Engine
