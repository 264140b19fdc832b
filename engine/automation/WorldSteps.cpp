/*
 * Registers the checks on the active scene, on an object's active state and on the log. Each one
 * reads its words at parse time and looks at the world once, in an instant step, so nothing here
 * waits. The message is put together before the outcome is known, and so has to be valid for a
 * passing check too.
 */
#include <array>

#include "engine/automation/BuiltinSteps.h"
#include "engine/automation/LogHistory.h"
#include "engine/automation/ObjectLookup.h"
#include "engine/automation/StepHelpers.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"

namespace Engine {

void RegisterWorldSteps(StepRegistry& registry) {
    registry.Register("expect scene", [](StepArgs& args) {
        std::string name = args.Text("a scene name");
        return MakeInstantStep([name](StepContext&) {
            Scene& scene = SceneManager::GetActiveScene();
            // Either the scene's name or its full path will do, but the message shows only the
            // name.
            return StepResult::Check(scene.name() == name || scene.path() == name,
                                     "expected scene '" + name + "', found '" + scene.name() + "'");
        });
    });
    registry.Register("expect active", [](StepArgs& args) {
        // The order is relied on below: Choice returns an index, so "true" must stay at 1.
        static constexpr std::array<std::string_view, 2> kStates = {"false", "true"};
        std::string name = args.Text("an object name or path");
        bool active = args.Choice("true or false", kStates) == 1;
        return MakeInstantStep([name, active](StepContext&) {
            GameObject* object = FindObjectInAnyState(name);
            // A missing object fails both forms: "expect active NAME false" needs an object that
            // exists and is inactive.
            bool holds = object && object->activeInHierarchy() == active;
            return StepResult::Check(holds, std::string("expected ") + (active ? "active" : "inactive") + ", found " +
                                                DescribeObjectState(name));
        });
    });
    // The loop variable is captured by value in both lambdas, since they run long after the loop
    // has ended.
    for (bool wanted : {true, false}) {
        registry.Register(wanted ? "expect log" : "expect no-log", [wanted](StepArgs& args) {
            std::string text = args.Text("the text of a log line");
            return MakeInstantStep([text, wanted](StepContext& context) {
                std::optional<std::string> line = context.log->Find(text);
                if (wanted)
                    return StepResult::Check(line.has_value(),
                                             "expected a log line containing " + QuoteForScript(text) + ", found none");
                // value_or is needed because this text is built even when no line was found and
                // the check passes.
                return StepResult::Check(!line, "expected no log line containing " + QuoteForScript(text) + ", found " +
                                                    QuoteForScript(line.value_or("")));
            });
        });
    }
}

}  // namespace Engine
