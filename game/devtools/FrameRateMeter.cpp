/*
 * Adds up frames and their time until the period is full, then divides: 30 frames in 0.5 s give
 * 60.
 */
#include "game/devtools/FrameRateMeter.h"

namespace Quarlow::Projects::Ironhowl::DevTools {

void FrameRateMeter::Tick(float unscaledDeltaTime) {
    elapsed_ += unscaledDeltaTime;
    ++frames_;
    if (elapsed_ < kPeriod) return;
    fps_ = static_cast<float>(frames_) / elapsed_;
    elapsed_ = 0.0f;
    frames_ = 0;
}

}  // namespace Quarlow::Projects::Ironhowl::DevTools
