#pragma once
// Registers the content catalog's types with the engine's registry, so the catalog asset and
// scenes carrying a ContentManager can be read. Call once at start-up, before content loads;
// calling again is harmless.
namespace Quarlow::Projects::Ironhowl::Content {

void RegisterTypes();

}  // namespace Quarlow::Projects::Ironhowl::Content
