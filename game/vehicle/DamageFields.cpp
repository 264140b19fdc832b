/*
 * Ties the controller's denting, health, wreck effect, marker and score members to string names in
 * the component registry. It hands over member pointers and touches no car, so it needs no
 * instance to exist. Settings and values that change during a match sit in the same list.
 */
#include "engine/assets/Registry.h"
#include "game/vehicle/ControllerFields.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

// The label's font is not content (fonts are not assets): labels draw with the default font.
void RegisterDamageFields() {
    using C = VeltraCarControllerV2;
    // Each entry gives the name first and the member second. The compiler checks only the member:
    // renaming one in the class fails to build here, while a mistyped string still compiles and
    // registers under the wrong name. demolutionRange and sqrDemRange are two separate entries,
    // and nothing here works out one from the other.
    Engine::Registry::Component<C>()
        .Field("collisionForceLimit", &C::collisionForceLimit)
        .Field("maxMoveDelta", &C::maxMoveDelta)
        .Field("maxCollisionStrength", &C::maxCollisionStrength)
        .Field("YforceDamp", &C::YforceDamp)
        .Field("demolutionRange", &C::demolutionRange)
        .Field("impactDirManipulator", &C::impactDirManipulator)
        .Field("optionalMeshList", &C::optionalMeshList)
        .Field("meshfilters", &C::meshfilters)
        .Field("sqrDemRange", &C::sqrDemRange)
        .Field("CrashMode", &C::CrashMode)
        .Field("CarHealth", &C::CarHealth)
        .Field("enableBar", &C::enableBar)
        .Field("ExtraHealth", &C::ExtraHealth)
        .Field("Health", &C::Health)
        .Field("HealthBar", &C::HealthBar)
        .Field("size", &C::size)
        .Field("isSmokes", &C::isSmokes)
        .Field("isFires", &C::isFires)
        .Field("isExploding", &C::isExploding)
        .Field("isBoom", &C::isBoom)
        .Field("smokes", &C::smokes)
        .Field("fires", &C::fires)
        .Field("explosions", &C::explosions)
        .Field("isArrows", &C::isArrows)
        .Field("isNames", &C::isNames)
        .Field("fontStyle", &C::fontStyle)
        .Field("fontSize", &C::fontSize)
        .Field("textAnchor", &C::textAnchor)
        .Field("UIobjs", &C::UIobjs)
        .Field("screenPosition", &C::screenPosition)
        .Field("cameraRelative", &C::cameraRelative)
        .Field("SMDamage", &C::SMDamage)
        .Field("destructionMoney", &C::destructionMoney)
        .Field("carTimeTimer", &C::carTimeTimer)
        .Field("CrashedCount", &C::CrashedCount)
        .Field("playerData", &C::playerData);
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
