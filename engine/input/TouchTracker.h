#pragma once
// Turns finger events into the frame's touch list. Like keys, a touch that begins and ends
// between two frames is seen as Began in one frame and Ended in the next.
#include <vector>

#include "engine/input/Touch.h"

namespace Engine {

class TouchTracker {
public:
    void Begin(int fingerId, Vector2 position);
    void Move(int fingerId, Vector2 position);
    void End(int fingerId, Vector2 position, bool canceled);
    void Poll();

    const std::vector<Touch>& Touches() const { return frame_; }

private:
    struct Finger {
        int id;
        Vector2 position;
        Vector2 polledPosition;  // where the previous frame saw it
        bool began = true;       // not yet reported
        bool ending = false;
        bool canceled = false;
        bool gone = false;  // its end has been reported
    };
    Finger* Live(int fingerId);
    std::vector<Finger> fingers_;
    std::vector<Touch> frame_;
};

}  // namespace Engine
