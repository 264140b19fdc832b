#pragma once
// A parsed automation script: its steps with the file and line they came from. The whole text
// is parsed before anything runs, so a mistake on line 40 stops the run before line 1 acts.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/Step.h"
#include "engine/automation/StepRegistry.h"

namespace Engine {

struct ScriptStep {
    std::string location;  // "file:line"
    std::string text;      // the line as written, without its comment
    std::unique_ptr<Step> step;
};

struct Script {
    std::vector<ScriptStep> steps;
    std::vector<std::string> errors;  // "file:line: message", one per bad line
    bool ok() const { return errors.empty(); }
};

Script ParseScript(std::string_view text, std::string_view fileName,
                   const StepRegistry& registry = StepRegistry::Global());

}  // namespace Engine
