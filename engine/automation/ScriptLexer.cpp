/*
 * Splits one line into words and notes which part of it is code. LexScriptLine walks the line with
 * a single index that ReadQuoted advances past each quoted string, so both must leave it just
 * after the word they read.
 */
#include "engine/automation/ScriptLexer.h"

#include "engine/automation/ScriptError.h"

namespace Engine {
namespace {

// Counting '\r' as a blank lets files with Windows line ends parse the same.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Reads the string that starts at line[i] == '"'; leaves i after the closing quote.
std::string ReadQuoted(std::string_view line, size_t& i) {
    std::string text;
    for (++i; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            ++i;
            if (i < line.size() && !IsBlank(line[i])) throw ScriptError("a quoted string must be followed by a blank");
            return text;
        }
        if (c == '\\') {
            // A backslash at the very end has nothing to escape; leaving the loop reports the
            // string as unterminated.
            if (++i == line.size()) break;
            if (line[i] != '"' && line[i] != '\\')
                throw ScriptError(std::string("unknown escape \\") + line[i] +
                                  " in a quoted string (use \\\" or \\\\)");
        }
        text += line[i];
    }
    throw ScriptError("unterminated quoted string");
}

}  // namespace

ScriptLine LexScriptLine(std::string_view line) {
    ScriptLine out;
    size_t codeEnd = 0;
    size_t i = 0;
    while (true) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        // '#' is tested only where a word would start, so a#b is one word.
        if (i == line.size() || line[i] == '#') break;
        if (line[i] == '"') {
            // An empty "" still yields a token, and the flag records that it was quoted.
            out.tokens.push_back({ReadQuoted(line, i), true});
        } else {
            size_t start = i;
            while (i < line.size() && !IsBlank(line[i])) {
                if (line[i] == '"') throw ScriptError("a quote inside a word; quote the whole word");
                ++i;
            }
            out.tokens.push_back({std::string(line.substr(start, i - start)), false});
        }
        // Stays at the end of the last word: for "wait frames 2  # x" it is 13, which drops the
        // blanks and the comment.
        codeEnd = i;
    }
    size_t codeStart = line.find_first_not_of(" \t\r");
    // A blank or comment-only line leaves codeEnd at 0, so the code is empty.
    out.code = codeStart < codeEnd ? line.substr(codeStart, codeEnd - codeStart) : std::string_view{};
    return out;
}

}  // namespace Engine
