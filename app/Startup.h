#pragma once
#include "app/LaunchOptions.h"

namespace Quarlow::Projects::Ironhowl::App {

// Starts the game as the options say and runs it to the end; returns the exit status.
int RunGame(const LaunchOptions& options);

}  // namespace Quarlow::Projects::Ironhowl::App
