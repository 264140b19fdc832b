/*
 * Turns script text into steps line by line: the lexer splits a line into words and the registry
 * builds the step from them. Mistakes are gathered across lines, so one run can report several.
 */
#include "engine/automation/Script.h"

#include "engine/automation/ScriptError.h"

namespace Engine {
namespace {

// Enough to fix a script; a file that is not a script at all stops early.
constexpr size_t kMaxErrors = 20;

}  // namespace

Script ParseScript(std::string_view text, std::string_view fileName, const StepRegistry& registry) {
    Script script;
    int lineNumber = 0;
    // "<=" also visits an empty last line. For "a\nb" the starts are 0 and 2, then 4, which is
    // past the size of 3 and ends the loop.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Moving on before parsing lets both a blank line's continue and a caught error reach the
        // next line.
        start = end + 1;
        std::string location = std::string(fileName) + ":" + std::to_string(++lineNumber);
        try {
            ScriptLine lexed = LexScriptLine(line);
            if (lexed.tokens.empty()) continue;
            // The code is copied because it is a view into text, which need not outlive the
            // script.
            script.steps.push_back({location, std::string(lexed.code), registry.Parse(std::move(lexed.tokens))});
        } catch (const ScriptError& error) {
            script.errors.push_back(location + ": " + error.what());
            if (script.errors.size() == kMaxErrors) {
                script.errors.push_back(std::string(fileName) + ": too many mistakes; stopped reading here");
                break;
            }
        }
    }
    // One bad line discards every step, so a script never runs in part.
    if (!script.ok()) script.steps.clear();
    return script;
}

}  // namespace Engine
