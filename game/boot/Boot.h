#pragma once
// The boot module's front door for the start-up: its component types and the first scene.
#include <string_view>

namespace Quarlow::Projects::Ironhowl::Boot {

// The built-in resource holding the "Launcher" scene (resources/scenes/launcher.scene): the first
// scene cannot come from a bundle, as no bundle is loaded before it runs.
inline constexpr std::string_view kLauncherResource = "scenes/launcher";

// Makes the boot components known to scene content. Call at start-up, before content loads;
// calling again is harmless.
void RegisterTypes();

// Registers the "Launcher" scene from the built-in resources and connects the older bundle
// component (ASSETBUNDLES) to the loading screen. false, with an error, when the scene resource
// cannot be loaded.
bool Install();

}  // namespace Quarlow::Projects::Ironhowl::Boot
