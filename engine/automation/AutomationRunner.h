#pragma once
// Runs an automation script: a plain-text file of steps, one a line, that drives the game and
// checks it. Blank lines and everything after a '#' that starts a word are ignored. Words are
// separated by blanks; "a quoted word" may hold blanks, with \" and \\ inside.
//
//   wait frames N                      let N frames run
//   wait seconds S                     engine-clock seconds (the virtual clock when headless)
//   wait scene NAME [timeout S]        until NAME (or that path) is the active scene
//   wait object NAME_OR_PATH [timeout S]  until the object exists and is active
//   wait log "text" [timeout S]        until a log line containing text was seen since the start
//   axis NAME VALUE                    hold an input axis at VALUE ...
//   release axis NAME                  ... until released
//   hold button NAME / release button NAME
//   hold key KEY / release key KEY     KEY as KeyCodeFromName takes it: A, Space, LeftShift, Mouse0
//   press key KEY                      down for one frame, up the next
//   set int|float|string KEY VALUE     store a preference
//   delete KEY
//   expect int KEY OP N                OP: == != < <= > >=
//   expect float KEY OP X [tolerance T]
//   expect string KEY ==|!= "text"
//   expect present KEY / expect absent KEY
//   expect scene NAME
//   expect active NAME_OR_PATH true|false
//   expect log "text" / expect no-log "text"   seen (or not) since the start
//   quit [CODE]                        end the run with exit status CODE (0 by default)
//
// Waits time out after 30 s of the engine clock unless told otherwise. A failed expectation or a
// time-out stops the run: "file:line: <step>: expected ..., found ..." is logged as an error and
// the game quits with status 1. A script that runs out of steps quits with 0.
//
// The runner is an engine system; add it before the input system, so that what a step holds or
// presses is part of the same frame's input. Later steps (click, type, screenshot...) plug in
// with RegisterStep; the built-in ones are registered the same way (see BuiltinSteps.h).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/LogHistory.h"
#include "engine/automation/Script.h"
#include "engine/automation/StepRegistry.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

class InputSystem;

class AutomationRunner : public EngineSystem {
public:
    enum class Status { Idle, Running, Passed, Failed };
    // Exit statuses of a run.
    static constexpr int kFailedExitCode = 1;

    // Log lines count for "wait log" and "expect log" from here on.
    explicit AutomationRunner(InputSystem* input);

    // Adds a step kind for every script parsed afterwards.
    static void RegisterStep(std::string name, StepFactory factory);

    // Parses the whole script; on mistakes returns them ("file:line: message") and runs nothing.
    std::vector<std::string> Load(std::string_view text, std::string_view fileName);
    // As Load, for a file; an unreadable file is one error naming the path.
    std::vector<std::string> LoadFile(const std::filesystem::path& path);

    void PollInput() override;

    Status status() const { return status_; }

private:
    StepResult TickCurrent();

    InputSystem* input_;
    LogHistory log_;
    std::string fileName_;
    Script script_;
    size_t current_ = 0;
    bool started_ = false;  // the current step's Start has run
    Status status_ = Status::Idle;
};

}  // namespace Engine
