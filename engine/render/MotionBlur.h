#pragma once
// A camera effect: each frame is blended with the previous result, so motion leaves trails.
// blurAmount 0 (off) .. 1 (long trails; above 0.95 counts as 0.95, or the picture would freeze).
// Put it next to a Camera; enable and disable it like any component (the history is dropped
// while disabled).
#include "engine/runtime/Component.h"

namespace Engine {

class MotionBlur final : public Component {
public:
    const char* TypeName() const override { return "MotionBlur"; }

    float blurAmount = 0.8f;
};

}  // namespace Engine
