#include "engine/input/KeyTracker.h"

namespace Engine {

int KeyTracker::Index(KeyCode key) {
    int index = static_cast<int>(key);
    return index > static_cast<int>(KeyCode::None) && index < kKeyCodeCount ? index : -1;
}

bool KeyTracker::Test(const Keys& keys, KeyCode key) {
    int index = Index(key);
    return index >= 0 && keys.test(index);
}

void KeyTracker::Press(KeyCode key) {
    if (int index = Index(key); index >= 0) {
        physical_.set(index);
        pressedSincePoll_.set(index);
    }
}

void KeyTracker::Release(KeyCode key) {
    if (int index = Index(key); index >= 0) physical_.reset(index);
}

void KeyTracker::Poll() {
    Keys previous = held_;
    // A key tapped since the last frame counts as held for this one; its release shows next frame.
    held_ = physical_ | (pressedSincePoll_ & ~previous);
    down_ = held_ & ~previous;
    up_ = previous & ~held_;
    pressedSincePoll_.reset();
}

}  // namespace Engine
