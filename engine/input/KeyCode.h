#pragma once
// Physical keys and buttons with the names game code and scripts use. Mouse buttons are keys
// too (Mouse0 left, Mouse1 right, Mouse2 middle), and so are game-pad buttons.
#include <optional>
#include <string_view>

namespace Engine {

// One list gives both the enum and the names, so they cannot drift apart. (Its parameter is not
// called X: that would swallow the X key.)
// clang-format off
#define IRONHOWL_KEY_CODES(KEY)                                                                                 \
    KEY(None) KEY(Backspace) KEY(Tab) KEY(Return) KEY(Escape) KEY(Space) KEY(Delete) KEY(Insert) KEY(Home)      \
    KEY(End) KEY(PageUp) KEY(PageDown) KEY(UpArrow) KEY(DownArrow) KEY(LeftArrow) KEY(RightArrow)               \
    KEY(Alpha0) KEY(Alpha1) KEY(Alpha2) KEY(Alpha3) KEY(Alpha4) KEY(Alpha5) KEY(Alpha6) KEY(Alpha7) KEY(Alpha8) \
    KEY(Alpha9)                                                                                                 \
    KEY(A) KEY(B) KEY(C) KEY(D) KEY(E) KEY(F) KEY(G) KEY(H) KEY(I) KEY(J) KEY(K) KEY(L) KEY(M) KEY(N) KEY(O)    \
    KEY(P) KEY(Q) KEY(R) KEY(S) KEY(T) KEY(U) KEY(V) KEY(W) KEY(X) KEY(Y) KEY(Z)                                \
    KEY(Keypad0) KEY(Keypad1) KEY(Keypad2) KEY(Keypad3) KEY(Keypad4) KEY(Keypad5) KEY(Keypad6) KEY(Keypad7)     \
    KEY(Keypad8) KEY(Keypad9) KEY(KeypadPeriod) KEY(KeypadDivide) KEY(KeypadMultiply) KEY(KeypadMinus)          \
    KEY(KeypadPlus) KEY(KeypadEnter)                                                                            \
    KEY(F1) KEY(F2) KEY(F3) KEY(F4) KEY(F5) KEY(F6) KEY(F7) KEY(F8) KEY(F9) KEY(F10) KEY(F11) KEY(F12)          \
    KEY(LeftShift) KEY(RightShift) KEY(LeftControl) KEY(RightControl) KEY(LeftAlt) KEY(RightAlt) KEY(CapsLock)  \
    KEY(BackQuote) KEY(Minus) KEY(Equals) KEY(LeftBracket) KEY(RightBracket) KEY(Backslash) KEY(Semicolon)      \
    KEY(Quote) KEY(Comma) KEY(Period) KEY(Slash) KEY(Pause) KEY(Print)                                          \
    KEY(Mouse0) KEY(Mouse1) KEY(Mouse2) KEY(Mouse3) KEY(Mouse4) KEY(Mouse5) KEY(Mouse6)                         \
    KEY(JoystickButton0) KEY(JoystickButton1) KEY(JoystickButton2) KEY(JoystickButton3) KEY(JoystickButton4)    \
    KEY(JoystickButton5) KEY(JoystickButton6) KEY(JoystickButton7) KEY(JoystickButton8) KEY(JoystickButton9)    \
    KEY(JoystickButton10) KEY(JoystickButton11) KEY(JoystickButton12) KEY(JoystickButton13)                     \
    KEY(JoystickButton14) KEY(JoystickButton15)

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
