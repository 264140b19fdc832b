#pragma once
#include "app/LaunchOptions.h"

namespace Quarlow::Projects::Ironhowl::App {

// The windowed start; returns the exit status. The window comes with the renderer, which
// replaces this function; until then it explains what to do instead and returns 1.
int RunWindowed(const LaunchOptions& options);

}  // namespace Quarlow::Projects::Ironhowl::App
