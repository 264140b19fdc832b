#pragma once
#include "app/GameRuntime.h"
#include "app/LaunchOptions.h"

namespace Quarlow::Projects::Ironhowl::App {

// Starts the game as the options say and runs it to the end; returns the exit status.
int RunGame(const LaunchOptions& options);

// One run with the given engine (headless or windowed): log, script, preferences, the game, the
// frames, and the shutdown. Returns the exit status.
int RunSession(const LaunchOptions& options, const GameRuntimeOptions& engine);

}  // namespace Quarlow::Projects::Ironhowl::App
