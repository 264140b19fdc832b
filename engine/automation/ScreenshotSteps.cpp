/*
 * Adds a "screenshot" step through the runner's public RegisterStep. It has to be called before a
 * script that uses the step is parsed, since step names are resolved at parse time.
 */
#include "engine/automation/AutomationRunner.h"
#include "engine/automation/UiSteps.h"
#include "engine/automation/StepHelpers.h"
#include "engine/devtools/Screenshots.h"
#include "engine/runtime/Application.h"

namespace Engine {

void RegisterScreenshotSteps() {
    AutomationRunner::RegisterStep("screenshot", [](StepArgs& args) {
        std::filesystem::path file = args.Text("a file name");
        // "menu.png" ends up in the "screenshots" folder of the persistent data path; an absolute
        // path is used as given.
        if (file.is_relative()) file = Application::persistentDataPath() / "screenshots" / file;
        return MakeInstantStep([file](StepContext&) {
            Screenshots::Request(file);  // a run without pixels has warned; the script goes on
            return StepResult::Done();
        });
    });
}

}  // namespace Engine
