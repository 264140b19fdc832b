/*
 * Splits the text at its first x and accepts only two halves that are whole numbers in range.
 */
#include "engine/render/RenderOptions.h"

#include <charconv>

namespace Engine {

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    auto parse = [](std::string_view part, int& out) {
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
        // For "1x2x3" the second half parses as 2 but stops early, so the end check refuses it.
        return error == std::errc() && end == part.data() + part.size() && out >= 1 && out <= 16384;
    };
    WindowSize size;
    if (!parse(text.substr(0, x), size.width) || !parse(text.substr(x + 1), size.height)) return std::nullopt;
    return size;
}

}  // namespace Engine
