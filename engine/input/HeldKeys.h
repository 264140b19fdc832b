#pragma once
// Several devices can hold one key: Escape on the keyboard and a pad's Start button, or both
// Enter keys. A key stays down in the InputSystem until its last holder lets go, so letting go
// on one device never lifts a key another device still holds.
#include <compare>
#include <map>
#include <set>

#include "engine/input/KeyCode.h"

namespace Engine {

class InputSystem;

inline constexpr int kKeyboardDevice = -2;
inline constexpr int kMouseDevice = -1;  // pads use their SDL instance ids, 0 and up

// A device and its own number for the key or button that holds the key.
struct KeyHolder {
    int device;
    int code;
    auto operator<=>(const KeyHolder&) const = default;
};

class HeldKeys {
public:
    explicit HeldKeys(InputSystem& input) : input_(input) {}

    void Hold(KeyCode key, KeyHolder holder);
    void LetGo(KeyCode key, KeyHolder holder);
    void LetGoDevice(int device);
    void LetGoAll();

private:
    InputSystem& input_;
    std::map<KeyCode, std::set<KeyHolder>> holders_;
};

}  // namespace Engine
