#pragma once
// Registers the radar components with the engine's registry. Call once at start-up.
namespace Quarlow::Projects::Ironhowl::Radar {

void RegisterTypes();

}  // namespace Quarlow::Projects::Ironhowl::Radar
