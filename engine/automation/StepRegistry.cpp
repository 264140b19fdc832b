/*
 * Maps step names to factories and turns one line's words into a step. Parse finds the longest
 * registered name at the front, hands the remaining words to that factory as StepArgs, and then
 * checks that the factory used them all.
 */
#include "engine/automation/StepRegistry.h"

#include "engine/automation/BuiltinSteps.h"
#include "engine/automation/ScriptError.h"

namespace Engine {

StepRegistry& StepRegistry::Global() {
    static StepRegistry* registry = [] {
        auto* r = new StepRegistry;
        // The new registry is passed in directly, because calling Global() during its own
        // initialization would re-enter it.
        RegisterBuiltinSteps(*r);
        return r;
    }();
    return *registry;
}

void StepRegistry::Register(std::string name, StepFactory factory) {
    factories_.insert_or_assign(std::move(name), std::move(factory));
}

std::unique_ptr<Step> StepRegistry::Parse(std::vector<ScriptToken> tokens) const {
    // The longest name that the leading unquoted words spell.
    std::string phrase, bestName;
    size_t bestWords = 0;
    // The search goes on after a miss, since a two-word name can exist without its first word
    // being a name. A quoted word ends it, so quoted text never becomes part of a name.
    for (size_t i = 0; i < tokens.size() && !tokens[i].quoted; ++i) {
        phrase += (i ? " " : "") + tokens[i].text;
        if (factories_.count(phrase)) {
            bestName = phrase;
            bestWords = i + 1;
        }
    }
    if (!tokens.empty() && tokens[0].quoted) throw ScriptError("a step starts with its name, not with a quoted string");
    if (bestWords == 0) {
        // Say which words may follow a known first word ("wait frames|log|...").
        std::string first = tokens.empty() ? std::string() : tokens[0].text;
        std::string choices;
        for (auto& [name, factory] : factories_)
            if (name.starts_with(first + " ")) choices += (choices.empty() ? "" : ", ") + name.substr(first.size() + 1);
        if (!choices.empty()) throw ScriptError(QuoteWord(first) + " must be followed by one of: " + choices);
        throw ScriptError("unknown step " + QuoteWord(first));
    }
    StepArgs args(std::vector<ScriptToken>(tokens.begin() + static_cast<std::ptrdiff_t>(bestWords), tokens.end()),
                  bestName);
    std::unique_ptr<Step> step = factories_.at(bestName)(args);
    args.End();
    return step;
}

}  // namespace Engine
