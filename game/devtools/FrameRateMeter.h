#pragma once
// Frames per second for a read-out: counted over half a second of unscaled time, so the figure
// is steady enough to read and follows changes within a second.
namespace Quarlow::Projects::Ironhowl::DevTools {

class FrameRateMeter {
public:
    static constexpr float kPeriod = 0.5f;

    // Once a frame, with that frame's unscaled time.
    void Tick(float unscaledDeltaTime);
    // As of the last full period; 0 before the first one ends.
    float fps() const { return fps_; }

private:
    float elapsed_ = 0.0f;
    int frames_ = 0;
    float fps_ = 0.0f;
};

}  // namespace Quarlow::Projects::Ironhowl::DevTools
