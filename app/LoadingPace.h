#pragma once
// Headless runs advance a virtual clock by a fixed step per frame, tens of thousands of frames a
// second, while bundles load on a worker in real time: a load of a few megabytes would pass
// minutes of the virtual clock, and time-outs and --seconds with it. So while the loading screen
// shows, every frame lasts at least kFrame of real time; loads then cost a few virtual seconds,
// and everything else stays as fast as ever.
#include <chrono>

#include "engine/runtime/Runtime.h"

namespace Quarlow::Projects::Ironhowl::App {

class LoadingPace final : public Engine::EngineSystem {
public:
    static constexpr std::chrono::microseconds kFrame{1000};

    void EndFrame() override;

private:
    std::chrono::steady_clock::time_point lastFrameEnd_;
};

}  // namespace Quarlow::Projects::Ironhowl::App
