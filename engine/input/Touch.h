#pragma once
// One finger on the screen during one frame. Positions are screen pixels, origin bottom left.
#include "engine/core/Vector2.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    TouchPhase phase = TouchPhase::Canceled;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
};

}  // namespace Engine
