/*
 * Splits a line into words, picks the command whose name covers the most leading words and hands
 * the remaining words to its handler. Handlers read those words through Int and Float, whose
 * errors travel back as CommandError and become the answer in Execute. Other exceptions pass
 * through to the caller.
 */
#include "game/devtools/ConsoleCommands.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace Quarlow::Projects::Ironhowl::DevTools {

namespace {
// Splits on whitespace, so repeated blanks don't matter. There is no quoting, so an argument is a
// single word.
std::vector<std::string> Words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// How many leading words of line the name's words match (0 when not all of them do).
size_t MatchLength(const std::vector<std::string>& nameWords, const std::vector<std::string>& lineWords) {
    // A name longer than the line cannot match in full. Words are compared with case, so "Help"
    // does not match "help".
    if (nameWords.size() > lineWords.size()) return 0;
    for (size_t i = 0; i < nameWords.size(); ++i)
        if (nameWords[i] != lineWords[i]) return 0;
    return nameWords.size();
}

std::string Signature(const std::string& name, const std::string& usage) {
    return usage.empty() ? name : name + " " + usage;
}

// "needs <what>", and ", got '<word>'" for a word that does not fit.
CommandError Needs(std::string_view what, const std::string* got = nullptr) {
    std::string message = "needs ";
    message += what;
    if (got) ((message += ", got '") += *got) += "'";
    return CommandError(message);
}

template <class T>
T Parse(const std::vector<std::string>& args, size_t index, std::string_view what) {
    if (index >= args.size()) throw Needs(what);
    const std::string& text = args[index];
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole word must be used up: as an int, "2x" stops at the x and is refused. A number too
    // large for the type is refused through the error code.
    if (error != std::errc() || end != text.data() + text.size()) throw Needs(what, &text);
    return value;
}
}  // namespace

void ConsoleCommands::Add(std::string name, std::string usage, Handler handler) {
    commands_[std::move(name)] = {std::move(usage), std::move(handler)};
}

std::string ConsoleCommands::Execute(std::string_view line) const {
    const std::vector<std::string> words = Words(line);
    if (words.empty()) return {};
    const std::pair<const std::string, Command>* best = nullptr;
    size_t bestLength = 0;
    for (const auto& entry : commands_) {
        const size_t length = MatchLength(Words(entry.first), words);
        // Only a longer match replaces the best one, so with "load" and "load game" both present,
        // the line "load game" picks the second, 2 words against 1. A name without words has
        // length 0 and is never chosen.
        if (length > bestLength) best = &entry, bestLength = length;
    }
    if (!best) return "unknown command '" + std::string(line) + "' (try 'help')";
    try {
        // For "quality 2" the matched length is 1, so the handler receives just "2".
        return best->second.handler({words.begin() + static_cast<std::ptrdiff_t>(bestLength), words.end()});
    } catch (const CommandError& error) {
        // "quality x" gives "quality needs a quality level, got 'x' (quality N)".
        return best->first + " " + error.what() + " (" + Signature(best->first, best->second.usage) + ")";
    }
}

std::string ConsoleCommands::Help() const {
    std::string help;
    for (const auto& [name, command] : commands_) {  // appended: GCC 12 misreads the "" + string form
        if (!help.empty()) help += '\n';
        help += Signature(name, command.usage);
    }
    return help;
}

int ConsoleCommands::Int(const std::vector<std::string>& args, size_t index, std::string_view what) {
    return Parse<int>(args, index, what);
}

float ConsoleCommands::Float(const std::vector<std::string>& args, size_t index, std::string_view what) {
    const float value = Parse<float>(args, index, what);
    // from_chars reads "inf" and "nan" as valid floats, so they are refused here.
    if (!std::isfinite(value)) throw Needs(what, &args[index]);
    return value;
}

}  // namespace Quarlow::Projects::Ironhowl::DevTools
