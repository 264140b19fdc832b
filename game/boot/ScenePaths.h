#pragma once
#include <string>

namespace Quarlow::Projects::Ironhowl {

// The path to load the scene `name` from: its path in the scenes bundle (AssetBundles::
// LoadScenePath), with the file name spelled as asked. Bundle paths are lower case and the engine
// names a scene after its file, while shared components test scene names as "Menu" and "Game".
// A name the scenes bundle does not hold comes back unchanged.
std::string BundleScenePath(const std::string& name);

}  // namespace Quarlow::Projects::Ironhowl
