#pragma once
// UTF-8 to code points and back. Invalid or truncated sequences decode as U+FFFD, so any bytes
// a player or a translation file provides still lay out.
#include <string>
#include <string_view>

namespace Engine::Utf8 {

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codepoints);
void Append(std::string& out, char32_t codepoint);

}  // namespace Engine::Utf8
