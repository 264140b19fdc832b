/*
 * Translates between key codes, their spelled names and mouse button numbers by index arithmetic
 * on one shared key list. Names are compared only after both sides have been through the same
 * normalising step.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace Engine {
namespace {

constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
#define IRONHOWL_KEY_NAME(name) #name,
    IRONHOWL_KEY_CODES(IRONHOWL_KEY_NAME)
#undef IRONHOWL_KEY_NAME
};

std::string Normalised(std::string_view name) {
    std::string out;
    for (char c : name)
        if (c != ' ' && c != '_' && c != '-') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    std::string wanted = Normalised(name);
    // A lone digit names the key of the top row, as players say it.
    if (wanted.size() == 1 && std::isdigit(static_cast<unsigned char>(wanted[0])))
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (wanted[0] - '0'));
    // Starts at 1 to leave out None, so "none" finds nothing. A name that is empty or only dashes
    // finds nothing either, since no listed name normalises to an empty string.
    for (int i = 1; i < kKeyCodeCount; ++i)
        if (Normalised(kNames[i]) == wanted) return static_cast<KeyCode>(i);
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode code) {
    int index = static_cast<int>(code);
    return index >= 0 && index < kKeyCodeCount ? kNames[index] : kNames[0];
}

KeyCode MouseButtonKey(int button) {
    // The -1 that MouseButtonFromSdl gives for an unknown button ends here as None.
    if (button < 0 || button >= kMouseButtonCount) return KeyCode::None;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

}  // namespace Engine
