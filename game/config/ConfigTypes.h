#pragma once
// Registers the configuration's settings assets, blocks and enumerations with the engine's
// registry, so "Core", "Gravik" and "Settings" documents can be read. Call once at start-up,
// before content loads; calling again is harmless.
namespace Quarlow::Projects::Ironhowl::Config {

void RegisterTypes();

}  // namespace Quarlow::Projects::Ironhowl::Config
