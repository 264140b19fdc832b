/*
 * Drives a parsed script from the engine's input phase. Load fills the script and resets the
 * position; PollInput then ticks the current step through TickCurrent and moves on for as long as
 * steps finish at once. The run ends in Passed or Failed, and either way the application has been
 * asked to quit.
 */
#include "engine/automation/AutomationRunner.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"

namespace Engine {

AutomationRunner::AutomationRunner(InputSystem* input) : input_(input) {}

void AutomationRunner::RegisterStep(std::string name, StepFactory factory) {
    StepRegistry::Global().Register(std::move(name), std::move(factory));
}

std::vector<std::string> AutomationRunner::Load(std::string_view text, std::string_view fileName) {
    script_ = ParseScript(text, fileName);
    fileName_ = fileName;
    current_ = 0;
    started_ = false;
    // A script with mistakes leaves the status at Idle, so PollInput does nothing.
    status_ = script_.ok() ? Status::Running : Status::Idle;
    return script_.errors;
}

std::vector<std::string> AutomationRunner::LoadFile(const std::filesystem::path& path) {
    std::error_code error;
    // The failure returns here and below never reach Load, so an earlier script and its status
    // stay as they were.
    if (std::filesystem::is_directory(path, error)) return {path.string() + ": is a directory, not a script file"};
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // An empty file is no error: it loads as a script without steps, which passes on the first
    // PollInput.
    if (!in || in.bad()) return {path.string() + ": cannot read the script file"};
    return Load(text.str(), path.string());
}

StepResult AutomationRunner::TickCurrent() {
    StepContext context{input_, &log_};
    Step& step = *script_.steps[current_].step;
    if (!started_) {
        step.Start(context);
        started_ = true;
    }
    return step.Tick(context);
}

void AutomationRunner::PollInput() {
    if (status_ != Status::Running) return;
    if (current_ == 0 && !started_)
        Debug::Log("Automation: running " + fileName_ + " (" + std::to_string(script_.steps.size()) + " steps)");
    while (current_ < script_.steps.size()) {
        // Returning here keeps the status at Running, since the script neither passed nor failed.
        if (Application::IsQuitRequested()) return;  // the game is ending for another reason
        StepResult result = TickCurrent();
        if (result.state == StepResult::State::Running) return;
        if (result.state == StepResult::State::Failed) {
            const ScriptStep& failed = script_.steps[current_];
            status_ = Status::Failed;
            Debug::LogError(failed.location + ": " + failed.text + ": " + result.message);
            Application::Quit(kFailedExitCode);
            return;
        }
        ++current_;
        started_ = false;
        if (Application::IsQuitRequested()) break;  // the script quit
    }
    status_ = Status::Passed;
    Debug::Log("Automation: " + fileName_ + " passed");
    // A step that quit has already chosen the exit status; a second Quit(0) could replace it.
    if (!Application::IsQuitRequested()) Application::Quit(0);
}

}  // namespace Engine
