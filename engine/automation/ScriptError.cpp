/*
 * Makes a script word printable for error messages, escaping control bytes and cutting after 40
 * bytes.
 */
#include "engine/automation/ScriptError.h"

namespace Engine {

std::string QuoteWord(std::string_view word) {
    constexpr size_t kLongest = 40;
    static const char* hex = "0123456789abcdef";
    std::string out = "'";
    for (size_t i = 0; i < word.size() && i < kLongest; ++i) {
        // Unsigned, so that bytes from 0x80 up are not negative and taken for control bytes. 0x1f
        // becomes \x1f.
        auto c = static_cast<unsigned char>(word[i]);
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + (word.size() > kLongest ? "...'" : "'");
}

}  // namespace Engine
