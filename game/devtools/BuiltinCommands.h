#pragma once
#include <functional>

#include "game/devtools/ConsoleCommands.h"

namespace Quarlow::Projects::Ironhowl::DevTools {

// load menu, load game (the scene changes), load scene NAME (any scene of the scenes bundle),
// quality N, time scale X; help lists them all.
void AddBuiltinCommands(ConsoleCommands& commands);

}  // namespace Quarlow::Projects::Ironhowl::DevTools
