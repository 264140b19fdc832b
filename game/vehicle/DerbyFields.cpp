/*
 * Ties the controller's derby members, such as the target, its timers and its distance limits, to
 * string names in the component registry.
 */
#include "engine/assets/Registry.h"
#include "game/vehicle/ControllerFields.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

void RegisterDerbyFields() {
    using C = VeltraCarControllerV2;
    // This is the same component type that the other field lists register, so a name used here
    // must not reappear in one of them.
    Engine::Registry::Component<C>()
        .Field("DerbyMode", &C::DerbyMode)
        .Field("Target", &C::Target)
        .Field("MaxDistance", &C::MaxDistance)
        .Field("MaxAlienation", &C::MaxAlienation)
        .Field("TimeTargetUpdate", &C::TimeTargetUpdate)
        .Field("AllowRandomTarget", &C::AllowRandomTarget)
        .Field("TimeRandomTarget", &C::TimeRandomTarget)
        .Field("TimeToRandom", &C::TimeToRandom)
        .Field("TimerUpdateTarget", &C::TimerUpdateTarget)
        .Field("ModeAlienation", &C::ModeAlienation)
        .Field("maxRotate", &C::maxRotate);
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
