/*
 * Turns the words of one script step into typed values, from front to back. Readers fetch a word
 * through Next, which advances the shared cursor next_, then convert and check it; a word that
 * doesn't fit goes to Fail, which throws. The order of the calls is therefore the step's grammar,
 * and End closes it by rejecting leftovers.
 */
#include "engine/automation/StepArgs.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/automation/ScriptError.h"

namespace Engine {
namespace {

// The whole text must be the number; a leading '+' is allowed (from_chars takes only '-').
template <class T>
bool ParseWhole(std::string_view text, T& value) {
    // "+5" becomes "5", while "+-5" keeps its plus so that from_chars rejects it instead of
    // reading -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // "12px" converts to 12 but stops at the p, so ptr falls short of end and the word is refused.
    return error == std::errc() && ptr == end;
}

}  // namespace

StepArgs::StepArgs(std::vector<ScriptToken> tokens, std::string stepName)
    : tokens_(std::move(tokens)), stepName_(std::move(stepName)) {}

const ScriptToken& StepArgs::Next(std::string_view what) {
    if (AtEnd()) throw ScriptError("'" + stepName_ + "' needs " + std::string(what));
    return tokens_[next_++];
}

void StepArgs::Fail(std::string_view what, const ScriptToken& found) const {
    throw ScriptError("'" + stepName_ + "' needs " + std::string(what) + ", got " + QuoteWord(found.text));
}

std::string StepArgs::Text(std::string_view what) { return Next(what).text; }

int StepArgs::Int(std::string_view what) {
    const ScriptToken& token = Next(what);
    int value = 0;
    if (token.quoted || !ParseWhole(token.text, value)) Fail(what, token);
    return value;
}

double StepArgs::Number(std::string_view what) {
    const ScriptToken& token = Next(what);
    double value = 0.0;
    // from_chars also reads "inf" and "nan" as doubles, hence the isfinite test.
    if (token.quoted || !ParseWhole(token.text, value) || !std::isfinite(value)) Fail(what, token);
    return value;
}

float StepArgs::Float(std::string_view what) {
    double value = Number(what);
    // Number has already moved the cursor, so the offending word is the one before next_.
    if (std::fabs(value) > std::numeric_limits<float>::max()) Fail(what, tokens_[next_ - 1]);
    return static_cast<float>(value);
}

double StepArgs::NonNegative(std::string_view what) {
    double value = Number(what);
    if (value < 0.0) Fail(what, tokens_[next_ - 1]);
    return value;
}

size_t StepArgs::Choice(std::string_view what, std::span<const std::string_view> choices) {
    const ScriptToken& token = Next(what);
    if (!token.quoted)
        for (size_t i = 0; i < choices.size(); ++i)
            if (token.text == choices[i]) return i;
    Fail(what, token);
}

bool StepArgs::Keyword(std::string_view keyword) {
    // A mismatch consumes nothing, so a parser can probe for an optional part and carry on with
    // the same word.
    if (AtEnd() || tokens_[next_].quoted || tokens_[next_].text != keyword) return false;
    ++next_;
    return true;
}

void StepArgs::End() {
    if (!AtEnd())
        throw ScriptError("unexpected " + QuoteWord(tokens_[next_].text) + " at the end of '" + stepName_ + "'");
}

}  // namespace Engine
