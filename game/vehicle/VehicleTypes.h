#pragma once
// Registers the vehicle components and structs with the engine's registry, so car, arena and
// scene templates can set their fields by name. Call once at start-up, before content loads;
// calling again is harmless.
namespace Quarlow::Projects::Ironhowl::Vehicle {

void RegisterTypes();

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
