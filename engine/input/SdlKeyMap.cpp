/*
 * Turns SDL scancodes and mouse button numbers into engine ones with fixed tables and no state. A
 * scancode is tried against the runs first, where its offset from the start of the run carries
 * over to the engine key, and then against the single pairs. Input without an entry gives None for
 * keys or -1 for buttons.
 */
#include "engine/input/SdlKeyMap.h"

#include <SDL_mouse.h>
#include <SDL_scancode.h>

namespace Engine {
namespace {

// A run of scancodes that maps onto a run of engine keys in the same order.
struct Run {
    // Both ends are inclusive. Within a run the two enums must step together without gaps, so a
    // name added or moved inside the letters, digits or function keys of the KeyCode list would
    // shift the results here.
    SDL_Scancode first, last;
    KeyCode firstKey;
};
// SDL numbers the digit row 1 … 9, 0 (and the keypad alike); the engine numbers them 0 … 9.
constexpr Run kRuns[] = {
    {SDL_SCANCODE_A, SDL_SCANCODE_Z, KeyCode::A},
    {SDL_SCANCODE_1, SDL_SCANCODE_9, KeyCode::Alpha1},
    {SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_9, KeyCode::Keypad1},
    {SDL_SCANCODE_F1, SDL_SCANCODE_F12, KeyCode::F1},
};

struct Single {
    SDL_Scancode scancode;
    KeyCode key;
};
// The zeros are here because SDL puts 0 after 9: stretching the digit run by one would turn 0 into
// Alpha1 + 9, which is A. Several scancodes may share one engine key, as both Return entries do.
constexpr Single kSingles[] = {
    {SDL_SCANCODE_0, KeyCode::Alpha0},
    {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
    {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_RETURN, KeyCode::Return},
    {SDL_SCANCODE_RETURN2, KeyCode::Return},
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    {SDL_SCANCODE_SPACE, KeyCode::Space},
    {SDL_SCANCODE_DELETE, KeyCode::Delete},
    {SDL_SCANCODE_INSERT, KeyCode::Insert},
    {SDL_SCANCODE_HOME, KeyCode::Home},
    {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
    {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
    {SDL_SCANCODE_UP, KeyCode::UpArrow},
    {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
    {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    {SDL_SCANCODE_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDL_SCANCODE_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDL_SCANCODE_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDL_SCANCODE_KP_MINUS, KeyCode::KeypadMinus},
    {SDL_SCANCODE_KP_PLUS, KeyCode::KeypadPlus},
    {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
    {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
    {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
    {SDL_SCANCODE_RALT, KeyCode::RightAlt},
    {SDL_SCANCODE_CAPSLOCK, KeyCode::CapsLock},
    {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
    {SDL_SCANCODE_MINUS, KeyCode::Minus},
    {SDL_SCANCODE_EQUALS, KeyCode::Equals},
    {SDL_SCANCODE_LEFTBRACKET, KeyCode::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, KeyCode::RightBracket},
    {SDL_SCANCODE_BACKSLASH, KeyCode::Backslash},
    // The extra key of ISO keyboards sits where ANSI keyboards have the backslash.
    {SDL_SCANCODE_NONUSHASH, KeyCode::Backslash},
    {SDL_SCANCODE_SEMICOLON, KeyCode::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote},
    {SDL_SCANCODE_COMMA, KeyCode::Comma},
    {SDL_SCANCODE_PERIOD, KeyCode::Period},
    {SDL_SCANCODE_SLASH, KeyCode::Slash},
    {SDL_SCANCODE_PAUSE, KeyCode::Pause},
    {SDL_SCANCODE_PRINTSCREEN, KeyCode::Print},
};

}  // namespace

KeyCode KeyCodeFromScancode(int scancode) {
    // SDL_SCANCODE_F5 lies 4 past SDL_SCANCODE_F1, so it becomes F1 + 4, the engine's F5. F13 is
    // outside the run and has no single pair, so it ends as None.
    for (const Run& run : kRuns)
        if (scancode >= run.first && scancode <= run.last)
            return static_cast<KeyCode>(static_cast<int>(run.firstKey) + (scancode - run.first));
    for (const Single& single : kSingles)
        if (single.scancode == scancode) return single.key;
    return KeyCode::None;
}

int MouseButtonFromSdl(int sdlButton) {
    // SDL counts left, middle, right while the engine counts left, right, middle, so merely
    // subtracting one would swap the right and middle buttons.
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

}  // namespace Engine
