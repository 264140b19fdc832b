/*
 * Adds two steps to the automation runner's script language. Each registered callback reads its
 * arguments when the step is made and returns an instant step holding copies of them. The scene or
 * object is touched only when that step runs, and a failed result tells both what was expected and
 * what was found.
 */
#include "game/devtools/DevSteps.h"

#include <string>

#include "engine/automation/AutomationRunner.h"
#include "engine/automation/Comparison.h"
#include "engine/automation/ObjectLookup.h"
#include "engine/automation/StepHelpers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/GameObject.h"
#include "game/devtools/SceneLoad.h"

namespace Quarlow::Projects::Ironhowl::DevTools {

namespace {

using Engine::StepResult;

// The arguments are read in script order: name, comparison, number. The step captures them by
// value because these locals are gone by the time it runs.
std::unique_ptr<Engine::Step> ExpectSpeed(Engine::StepArgs& args) {
    const std::string name = args.Text("an object name or path");
    const Engine::Comparison op = Engine::ParseComparison(args, false);
    const double expected = args.Number("a speed in m/s");
    return Engine::MakeInstantStep([=](Engine::StepContext&) {
        const std::string wanted = "speed of '" + name + "' " + Engine::DescribeExpectation(op, Engine::FormatFloat(static_cast<float>(expected)));
        const Engine::GameObject* object = Engine::FindObjectInAnyState(name);
        const Engine::Rigidbody* body = object ? object->GetComponent<Engine::Rigidbody>() : nullptr;
        // A missing object and an object without a rigid body both fail the step, each with its
        // own message.
        if (!body) return StepResult::Failed(wanted + ", found " + (object ? "no rigid body on it" : Engine::DescribeObjectState(name)));
        // The length of the whole velocity counts, falling included: (3, 0, 4) is 5 m/s.
        const double found = body->velocity().magnitude();
        return StepResult::Check(Engine::Compare(found, op, expected), wanted + ", found " + Engine::FormatFloat(static_cast<float>(found)));
    });
}

}  // namespace

void RegisterDevSteps() {
    using Engine::AutomationRunner;
    AutomationRunner::RegisterStep("load scene", [](Engine::StepArgs& args) {
        const std::string name = args.Text("a scene name");
        return Engine::MakeInstantStep([name](Engine::StepContext&) {
            const std::string error = LoadSceneByName(name);
            // Passing means that the load began, not that the scene is in.
            return StepResult::Check(error.empty(), "expected scene '" + name + "' to load, found " + error);
        });
    });
    AutomationRunner::RegisterStep("expect speed", [](Engine::StepArgs& args) { return ExpectSpeed(args); });
}

}  // namespace Quarlow::Projects::Ironhowl::DevTools
