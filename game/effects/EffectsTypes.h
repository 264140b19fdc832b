#pragma once
// Registers the car-effect and scenery components of this module (EFFECTS, the tyre marks,
// fire_wiggle, ParticleSystemUncsaledTime, LightFlash, wind_rot, lookAt) with the engine's
// registry, so templates and scenes can carry them. Call once at start-up, before content loads.
namespace Quarlow::Projects::Ironhowl::Effects {

void RegisterTypes();

}  // namespace Quarlow::Projects::Ironhowl::Effects
