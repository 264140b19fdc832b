/*
 * Registers the steps that hold, release and press inputs. Factories read names and values at
 * parse time and hand WithInput a callable that acts on the input system when the step runs. That
 * callable returns whether the name was known, and false fails the step.
 */
#include "engine/automation/BuiltinSteps.h"
#include "engine/automation/ScriptError.h"
#include "engine/automation/StepHelpers.h"
#include "engine/input/InputSystem.h"

namespace Engine {
namespace {

// Runs `use` on the run's input system; unknown names fail the step (a typo must not pass).
template <class F>
std::unique_ptr<Step> WithInput(std::string what, F use) {
    // The input system is taken from the context at run time, so a script with input steps still
    // parses in a run that has none and fails only when it reaches such a step.
    return MakeInstantStep([what = std::move(what), use](StepContext& context) {
        if (!context.input) return StepResult::Failed("expected an input system, found none in this run");
        return StepResult::Check(use(*context.input), "expected an input " + what + ", found none of that name");
    });
}

// Key names are resolved while parsing, so a misspelt key stops the script before its first step.
// Axis and button names are checked only when their step runs.
KeyCode ParseKey(StepArgs& args) {
    std::string name = args.Text("a key name (A, Space, LeftShift, Mouse0, ...)");
    std::optional<KeyCode> key = KeyCodeFromName(name);
    if (!key) throw ScriptError("unknown key " + QuoteWord(name));
    return *key;
}

}  // namespace

void RegisterInputSteps(StepRegistry& registry) {
    registry.Register("axis", [](StepArgs& args) {
        std::string name = args.Text("an axis name");
        float value = args.Float("a value");
        // The captures must be copies: name and value are locals of the factory, and the callable
        // outlives it.
        return WithInput("axis '" + name + "'", [=](InputSystem& input) { return input.SetAxisOverride(name, value); });
    });
    registry.Register("release axis", [](StepArgs& args) {
        std::string name = args.Text("an axis name");
        return WithInput("axis '" + name + "'", [=](InputSystem& input) { return input.ClearOverride(name); });
    });
    // One pass registers the "hold" steps and the other the "release" steps; down is captured by
    // value, so each factory keeps its own direction. Releasing a button overrides it to up,
    // whereas "release axis" clears the override.
    for (bool down : {true, false}) {
        registry.Register(down ? "hold button" : "release button", [down](StepArgs& args) {
            std::string name = args.Text("a button name");
            return WithInput("button '" + name + "'",
                             [=](InputSystem& input) { return input.SetButtonOverride(name, down); });
        });
        registry.Register(down ? "hold key" : "release key", [down](StepArgs& args) {
            KeyCode key = ParseKey(args);
            return WithInput("key", [=](InputSystem& input) {
                down ? input.KeyDown(key) : input.KeyUp(key);
                // The key is already known to be valid, so only a missing input system can fail
                // this step.
                return true;
            });
        });
    }
    // Down and up at once: the input system shows a tap as down for one frame, up the next.
    registry.Register("press key", [](StepArgs& args) {
        KeyCode key = ParseKey(args);
        return WithInput("key", [=](InputSystem& input) {
            input.KeyDown(key);
            input.KeyUp(key);
            return true;
        });
    });
}

}  // namespace Engine
