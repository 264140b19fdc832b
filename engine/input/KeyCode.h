#pragma once
// Physical keys and buttons with the names game code and scripts use. Mouse buttons are keys
// too (Mouse0 left, Mouse1 right, Mouse2 middle), and so are game-pad buttons.
#include <optional>
#include <string_view>

namespace Engine {

// One list gives both the enum and the names, so they cannot drift apart.
// clang-format off
#define IRONHOWL_KEY_CODES(X)                                                                               \
    X(None) X(Backspace) X(Tab) X(Return) X(Escape) X(Space) X(Delete) X(Insert) X(Home) X(End) X(PageUp)    \
    X(PageDown) X(UpArrow) X(DownArrow) X(LeftArrow) X(RightArrow)                                           \
    X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4) X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8) X(Alpha9)      \
    X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q) X(R) X(S) X(T)      \
    X(U) X(V) X(W) X(X) X(Y) X(Z)                                                                           \
    X(Keypad0) X(Keypad1) X(Keypad2) X(Keypad3) X(Keypad4) X(Keypad5) X(Keypad6) X(Keypad7) X(Keypad8)      \
    X(Keypad9) X(KeypadPeriod) X(KeypadDivide) X(KeypadMultiply) X(KeypadMinus) X(KeypadPlus) X(KeypadEnter) \
    X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12)                               \
    X(LeftShift) X(RightShift) X(LeftControl) X(RightControl) X(LeftAlt) X(RightAlt) X(CapsLock)            \
    X(BackQuote) X(Minus) X(Equals) X(LeftBracket) X(RightBracket) X(Backslash) X(Semicolon) X(Quote)        \
    X(Comma) X(Period) X(Slash) X(Pause) X(Print)                                                            \
    X(Mouse0) X(Mouse1) X(Mouse2) X(Mouse3) X(Mouse4) X(Mouse5) X(Mouse6)                                    \
    X(JoystickButton0) X(JoystickButton1) X(JoystickButton2) X(JoystickButton3) X(JoystickButton4)           \
    X(JoystickButton5) X(JoystickButton6) X(JoystickButton7) X(JoystickButton8) X(JoystickButton9)           \
    X(JoystickButton10) X(JoystickButton11) X(JoystickButton12) X(JoystickButton13) X(JoystickButton14)      \
    X(JoystickButton15)

enum class KeyCode {
#define IRONHOWL_KEY_ENUM(name) name,
    IRONHOWL_KEY_CODES(IRONHOWL_KEY_ENUM)
#undef IRONHOWL_KEY_ENUM
    Count
};
// clang-format on

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);
inline constexpr int kMouseButtonCount = 7;

// "LeftShift", "left shift", "left_shift", "a", "A", "1" (Alpha1), "space": case, spaces, '_'
// and '-' do not matter. Nothing for an unknown name (and for "None").
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// The enum spelling: "LeftShift".
std::string_view KeyCodeName(KeyCode code);
// Mouse0 + button; KeyCode::None outside 0..6.
KeyCode MouseButtonKey(int button);

}  // namespace Engine
