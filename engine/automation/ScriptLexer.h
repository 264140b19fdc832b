#pragma once
// Splits one script line into words. Words are separated by blanks; a word in double quotes may
// hold blanks and '#', with \" for a quote and \\ for a backslash. A '#' that starts a word
// starts a comment. Throws ScriptError for an unterminated string or an unknown escape.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct ScriptToken {
    std::string text;
    bool quoted = false;
};

struct ScriptLine {
    std::vector<ScriptToken> tokens;
    std::string_view code;  // the line without its comment and outer blanks
};

ScriptLine LexScriptLine(std::string_view line);

}  // namespace Engine
