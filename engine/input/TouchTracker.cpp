/*
 * Keeps a record per finger and moves it through its phases one Poll at a time. Events between
 * polls only change the record; Poll reports the begin, later the end, and drops the finger on the
 * call after that, so a quick tap takes three polls to clear.
 */
#include "engine/input/TouchTracker.h"

namespace Engine {

// An ending finger is skipped, so a new touch that reuses its id gets its own record and the old
// end is still reported.
TouchTracker::Finger* TouchTracker::Live(int fingerId) {
    for (Finger& finger : fingers_)
        if (finger.id == fingerId && !finger.ending) return &finger;
    return nullptr;
}

void TouchTracker::Begin(int fingerId, Vector2 position) {
    if (Finger* finger = Live(fingerId)) {  // a repeated begin is a move of the same finger
        finger->position = position;
        return;
    }
    fingers_.push_back({fingerId, position, position});
}

void TouchTracker::Move(int fingerId, Vector2 position) {
    if (Finger* finger = Live(fingerId)) finger->position = position;
}

void TouchTracker::End(int fingerId, Vector2 position, bool canceled) {
    if (Finger* finger = Live(fingerId)) {
        finger->position = position;
        finger->ending = true;
        finger->canceled = canceled;
    }
}

void TouchTracker::Poll() {
    std::erase_if(fingers_, [](const Finger& f) { return f.gone; });
    frame_.clear();
    for (Finger& finger : fingers_) {
        Touch touch{finger.id, TouchPhase::Stationary, finger.position, finger.position - finger.polledPosition};
        // Tested before ending, so a finger that has already lifted still shows its start first;
        // its ending flag waits for the next Poll.
        if (finger.began) {
            touch.phase = TouchPhase::Began;
            touch.deltaPosition = Vector2::zero;
            finger.began = false;
        } else if (finger.ending) {
            touch.phase = finger.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            finger.gone = true;
        } else if (touch.deltaPosition.sqrMagnitude() > 0.0f) {
            touch.phase = TouchPhase::Moved;
        }
        finger.polledPosition = finger.position;
        frame_.push_back(touch);
    }
}

}  // namespace Engine
