#pragma once
// Registers the HUD components with the engine's registry. Call once at start-up.
namespace Quarlow::Projects::Ironhowl::Hud {

void RegisterTypes();

}  // namespace Quarlow::Projects::Ironhowl::Hud
