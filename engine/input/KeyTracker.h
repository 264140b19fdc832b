#pragma once
// Turns key events that arrive at any moment into per-frame states: held, went down this frame,
// went up this frame. A tap that is pressed and released between two frames still reads as
// down for one frame and up the next, so no press is ever lost.
#include <bitset>

#include "engine/input/KeyCode.h"

namespace Engine {

class KeyTracker {
public:
    void Press(KeyCode key);
    void Release(KeyCode key);
    // Starts a new frame from the events received since the last call.
    void Poll();

    bool Held(KeyCode key) const { return Test(held_, key); }
    bool Down(KeyCode key) const { return Test(down_, key); }
    bool Up(KeyCode key) const { return Test(up_, key); }
    bool AnyHeld() const { return held_.any(); }

private:
    using Keys = std::bitset<kKeyCodeCount>;
    static bool Test(const Keys& keys, KeyCode key);
    // The bit of a real key, or -1 for None and out-of-range values.
    static int Index(KeyCode key);
    Keys physical_;  // what the device says right now
    Keys pressedSincePoll_;
    Keys held_, down_, up_;  // this frame's view
};

}  // namespace Engine
