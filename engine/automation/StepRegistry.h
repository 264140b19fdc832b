#pragma once
// Step kinds by name. A name is one or more words ("quit", "wait scene", "expect int"); a line
// runs the kind whose name matches the most of its leading words, and the factory parses the
// rest (the registry checks that nothing is left over). The built-in steps are registered here the same way as later
// ones.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/automation/ScriptLexer.h"
#include "engine/automation/Step.h"
#include "engine/automation/StepArgs.h"

namespace Engine {

using StepFactory = std::function<std::unique_ptr<Step>(StepArgs& args)>;

class StepRegistry {
public:
    // The process-wide registry, holding the built-in steps from the start.
    static StepRegistry& Global();

    // Adds or replaces a step kind.
    void Register(std::string name, StepFactory factory);
    // Parses one line's words into a step; throws ScriptError.
    std::unique_ptr<Step> Parse(std::vector<ScriptToken> tokens) const;

private:
    std::map<std::string, StepFactory> factories_;
};

}  // namespace Engine
