#pragma once
// The bundle store's reading of the configuration's bundle block (Core.bundles): the loading
// mode, the four bundle keys and the cipher's key text and size. While the "Core" settings cannot
// be loaded it gives an empty block: Real mode, no keys, no cipher key.
#include "game/config/Core.h"

namespace Quarlow::Utils {

const Projects::Ironhowl::Core::Classes::Bundles& BundleSettings();

// Loading mode Virtual: every bundle operation is skipped.
bool IsVirtualBundles();

}  // namespace Quarlow::Utils
