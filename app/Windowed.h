#pragma once
#include "app/LaunchOptions.h"

namespace Quarlow::Projects::Ironhowl::App {

// The windowed start: an OpenGL window (--window WxH, 1280x720 by default) with the SDL devices
// and the sound device, on real time. Without a display it says so, suggests --headless and
// returns 1.
int RunWindowed(const LaunchOptions& options);

}  // namespace Quarlow::Projects::Ironhowl::App
