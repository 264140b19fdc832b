#pragma once
// Loading a scene of the scenes bundle by name behind the loading screen, as the game's own
// scene changes do (the test scenes have no button that leads to them). For the console and
// for scripts.
#include <string>

namespace Quarlow::Projects::Ironhowl::DevTools {

// Starts loading the scene whose file is named `name` (any case) with the content a match needs;
// the loading screen fades out once it is in. Empty when the load began, else why it did not.
std::string LoadSceneByName(const std::string& name);

}  // namespace Quarlow::Projects::Ironhowl::DevTools
