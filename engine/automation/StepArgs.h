#pragma once
// The words of a step after its name, read in order by the step's parser. Every reader throws
// ScriptError with a message naming what was expected, so parsers stay short.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/ScriptLexer.h"

namespace Engine {

class StepArgs {
public:
    StepArgs(std::vector<ScriptToken> tokens, std::string stepName);

    const std::string& stepName() const { return stepName_; }
    bool AtEnd() const { return next_ >= tokens_.size(); }

    // Any word, quoted or not; `what` names it in errors ("a key").
    std::string Text(std::string_view what);
    int Int(std::string_view what);
    // A finite number.
    double Number(std::string_view what);
    // A number within float range.
    float Float(std::string_view what);
    // A finite number >= 0.
    double NonNegative(std::string_view what);
    // The index of the unquoted word among choices.
    size_t Choice(std::string_view what, std::span<const std::string_view> choices);
    // Consumes the next word when it is this unquoted keyword.
    bool Keyword(std::string_view keyword);
    // The step must end here.
    void End();

private:
    const ScriptToken& Next(std::string_view what);
    [[noreturn]] void Fail(std::string_view what, const ScriptToken& found) const;

    std::vector<ScriptToken> tokens_;
    size_t next_ = 0;
    std::string stepName_;
};

}  // namespace Engine
