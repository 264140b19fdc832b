/*
 * Ties the controller's driver input members to string names in the component registry: phone
 * control choices, pedals and arrows, and the on-screen steering wheel. The names of the
 * controller type enum are registered first, then the fields. No car is touched, only member
 * pointers are passed.
 */
#include "engine/assets/Registry.h"
#include "game/vehicle/ControllerFields.h"
#include "game/vehicle/VeltraAltUIController.h"
#include "game/vehicle/VeltraCarControllerV2.h"
#include "game/vehicle/VeltraUIController.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

void RegisterDriverInputFields() {
    using Engine::Registry;
    using C = VeltraCarControllerV2;
    // Pairs each enumerator name with its number, so UIController reads as 0 and AltUIController
    // as 1. The numbers are written out by hand here and have to agree with the enum in the
    // controller's class.
    Registry::Enum<C::MobileGUIType>("MobileGUIType", {{"UIController", 0}, {"AltUIController", 1}});
    // Several names differ by very little and are still separate fields: gasPedal and gasPedalUI,
    // or steeringWheelGuiScale and _steeringWheelGuiScale. Keep the underscore and the suffix in
    // the string in step with the member beside it, since a swapped pair of the same type would
    // compile.
    Registry::Component<C>()
        .Field("mobileController", &C::mobileController)
        .Field("_mobileControllerType", &C::_mobileControllerType)
        .Field("useAccelerometerForSteer", &C::useAccelerometerForSteer)
        .Field("steeringWheelControl", &C::steeringWheelControl)
        .Field("gyroTiltMultiplier", &C::gyroTiltMultiplier)
        .Field("demoGUI", &C::demoGUI)
        .Field("defbrakePedalPosition", &C::defbrakePedalPosition)
        .Field("autoFindButtons", &C::autoFindButtons)
        .Field("gasPedal", &C::gasPedal)
        .Field("brakePedal", &C::brakePedal)
        .Field("leftArrow", &C::leftArrow)
        .Field("rightArrow", &C::rightArrow)
        .Field("handbrakeGui", &C::handbrakeGui)
        .Field("boostGui", &C::boostGui)
        .Field("gasPedalUI", &C::gasPedalUI)
        .Field("brakePedalUI", &C::brakePedalUI)
        .Field("leftArrowUI", &C::leftArrowUI)
        .Field("rightArrowUI", &C::rightArrowUI)
        .Field("handbrakeUI", &C::handbrakeUI)
        .Field("boostUI", &C::boostUI)
        .Field("steeringWheelMaximumsteerAngle", &C::steeringWheelMaximumsteerAngle)
        .Field("steeringWheelGuiScale", &C::steeringWheelGuiScale)
        .Field("_steeringWheelGuiScale", &C::_steeringWheelGuiScale)
        .Field("steeringWheelXOffset", &C::steeringWheelXOffset)
        .Field("steeringWheelYOffset", &C::steeringWheelYOffset)
        .Field("steeringWheelPivotPos", &C::steeringWheelPivotPos)
        .Field("steeringWheelResetPosspeed", &C::steeringWheelResetPosspeed)
        .Field("steeringWheelTexture", &C::steeringWheelTexture)
        .Field("steeringWheelsteerAngle", &C::steeringWheelsteerAngle)
        .Field("steeringWheelIsTouching", &C::steeringWheelIsTouching)
        .Field("steeringWheelWheelCenter", &C::steeringWheelWheelCenter)
        .Field("steeringWheelOldAngle", &C::steeringWheelOldAngle)
        .Field("touchId", &C::touchId)
        .Field("touchPos", &C::touchPos);
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
