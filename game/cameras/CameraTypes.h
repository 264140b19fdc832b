#pragma once
// Registers the camera components with the engine's registry. Call once at start-up.
namespace Quarlow::Projects::Ironhowl::Cameras {

void RegisterTypes();

}  // namespace Quarlow::Projects::Ironhowl::Cameras
