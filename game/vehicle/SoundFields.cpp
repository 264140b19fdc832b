#include "engine/assets/Registry.h"
#include "game/vehicle/ControllerFields.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

// What templates set: the clips, the sound level and the smoke emitters. The sources and the
// per-wheel smoke copies are made at Init.
void RegisterSoundFields() {
    using C = VeltraCarControllerV2;
    Engine::Registry::Component<C>()
        .Field("skidClip", &C::skidClip)
        .Field("crashClips", &C::crashClips)
        .Field("engineStartClip", &C::engineStartClip)
        .Field("engineClip", &C::engineClip)
        .Field("gearShiftingClips", &C::gearShiftingClips)
        .Field("maxSoundVolume", &C::maxSoundVolume)
        .Field("isSmoke", &C::isSmoke)
        .Field("wheelSlipTemplate", &C::wheelSlipTemplate)
        .Field("exhaustGas", &C::exhaustGas);
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
