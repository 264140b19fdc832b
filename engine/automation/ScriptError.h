#pragma once
// A mistake in a script line, thrown while parsing it and reported as "file:line: message".
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& message) : std::runtime_error(message) {}
};

// A word of the script for a message: in single quotes, control bytes as \xNN and long words cut
// short, so that a binary file given as a script still gives readable errors.
std::string QuoteWord(std::string_view word);

}  // namespace Engine
