#pragma once
// Registers the match components with the engine's registry, so scenes and templates can carry
// them. Call once at start-up, before content loads; calling again is harmless.
namespace Quarlow::Projects::Ironhowl::Match {

void RegisterTypes();

}  // namespace Quarlow::Projects::Ironhowl::Match
