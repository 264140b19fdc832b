/*
 * Builds the table that ties field names in content to C++ members, one registration chain for
 * each component or struct. Each entry pairs a quoted name with a member pointer, so the compiler
 * checks the member but not the spelling of the string. The helpers sit in an unnamed namespace
 * and run only through RegisterTypes, which also calls the registrars that the controller's other
 * concerns keep elsewhere. Nothing here touches a live car: the functions hold no state of their
 * own and only describe types to the registry.
 */
#include "game/vehicle/VehicleTypes.h"

#include "engine/assets/Registry.h"
#include "game/vehicle/CarComponents.h"
#include "game/vehicle/ControllerFields.h"
#include "game/vehicle/CarFollowCamera.h"
#include "game/vehicle/CarManager.h"
#include "game/vehicle/TestDriveSetup.h"
#include "game/vehicle/VeltraAltUIController.h"
#include "game/vehicle/VeltraCarControllerV2.h"
#include "game/vehicle/VeltraDashboardInputs.h"
#include "game/vehicle/VeltraMobileButtons.h"
#include "game/vehicle/VeltraUIController.h"
#include "game/vehicle/VeltraUIDashboardDisplay.h"
#include "game/vehicle/WheelAlign.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

namespace {

// Covers the first two field groups of the controller's header, the drivetrain and the wheel
// visuals, lights and dashboard. A field added to either group needs an entry here before content
// can name it; the driver-input, derby, damage and sound groups have their own registrars.
void RegisterController() {
    using Engine::Registry;
    using C = VeltraCarControllerV2;
    // The numbers repeat the enumerators' values by hand, so they must change together with
    // WheelType. "RWD" gives 1, which is WheelType::RWD; reordering the enum alone would make the
    // same content select another drive.
    Registry::Enum<C::WheelType>("WheelType", {{"FWD", 0}, {"RWD", 1}, {"AWD", 2}});
    // This serves the controller's _dashboardType. The dashboard's own _UIType is a plain int and
    // is not tied to these names.
    Registry::Enum<C::DashboardType>("DashboardType", {{"UIDashboard", 0}, {"AltUIDashboard", 1}});
    // Keyframe and TorqueCurve are plain structs, not components, so they are registered with
    // Struct. The controller's engineTorqueCurve is a list of TorqueCurve, and content reaches
    // into a curve through its keys field.
    Registry::Struct<Keyframe>("Keyframe").Field("time", &Keyframe::time).Field("value", &Keyframe::value);
    Registry::Struct<TorqueCurve>("TorqueCurve").Field("keys", &TorqueCurve::keys);
    // The quoted names keep the members' exact spelling, including _wheelTypeChoise. Correcting
    // one in the string alone would cut off content that uses the old name. Settings such as
    // maxspeed stand beside running values such as speed and engineRPM, so being listed here does
    // not mean that a field is a tuning value.
    Registry::Component<C>()
        .Field("rigid", &C::rigid)
        .Field("FrontLeftWheelCollider", &C::FrontLeftWheelCollider)
        .Field("FrontRightWheelCollider", &C::FrontRightWheelCollider)
        .Field("RearLeftWheelCollider", &C::RearLeftWheelCollider)
        .Field("RearRightWheelCollider", &C::RearRightWheelCollider)
        .Field("allWheelColliders", &C::allWheelColliders)
        .Field("ExtraRearWheelsCollider", &C::ExtraRearWheelsCollider)
        .Field("applyEngineTorqueToExtraRearWheelColliders", &C::applyEngineTorqueToExtraRearWheelColliders)
        .Field("_wheelTypeChoise", &C::_wheelTypeChoise)
        .Field("canControl", &C::canControl)
        .Field("autoReverse", &C::autoReverse)
        .Field("automaticGear", &C::automaticGear)
        .Field("canGoReverseNow", &C::canGoReverseNow)
        .Field("engineTorqueCurve", &C::engineTorqueCurve)
        .Field("gearSpeed", &C::gearSpeed)
        .Field("engineTorque", &C::engineTorque)
        .Field("maxEngineRPM", &C::maxEngineRPM)
        .Field("minEngineRPM", &C::minEngineRPM)
        .Field("steerAngle", &C::steerAngle)
        .Field("highspeedsteerAngle", &C::highspeedsteerAngle)
        .Field("highspeedsteerAngleAtspeed", &C::highspeedsteerAngleAtspeed)
        .Field("antiRoll", &C::antiRoll)
        .Field("speed", &C::speed)
        .Field("brake", &C::brake)
        .Field("maxspeed", &C::maxspeed)
        .Field("useDifferential", &C::useDifferential)
        .Field("differentialRatioRight", &C::differentialRatioRight)
        .Field("differentialRatioLeft", &C::differentialRatioLeft)
        .Field("differentialDifference", &C::differentialDifference)
        .Field("resetTime", &C::resetTime)
        .Field("defSteerAngle", &C::defSteerAngle)
        .Field("currentGear", &C::currentGear)
        .Field("totalGears", &C::totalGears)
        .Field("changingGear", &C::changingGear)
        .Field("gearShiftRate", &C::gearShiftRate)
        .Field("reversing", &C::reversing)
        .Field("acceleration", &C::acceleration)
        .Field("lastVelocity", &C::lastVelocity)
        .Field("motorInput", &C::motorInput)
        .Field("steerInput", &C::steerInput)
        .Field("boostInput", &C::boostInput)
        .Field("mobileHandbrake", &C::mobileHandbrake)
        .Field("engineRPM", &C::engineRPM)
        .Field("test", &C::test)
        .Field("CamSetD", &C::CamSetD)
        .Field("CamSetH", &C::CamSetH)
        .Field("CamSetA", &C::CamSetA)
        .Field("hjRbs", &C::hjRbs)
        .Field("carManager", &C::carManager)
        .Field("FrontLeftWheelTransform", &C::FrontLeftWheelTransform)
        .Field("FrontRightWheelTransform", &C::FrontRightWheelTransform)
        .Field("RearLeftWheelTransform", &C::RearLeftWheelTransform)
        .Field("RearRightWheelTransform", &C::RearRightWheelTransform)
        .Field("ExtraRearWheelsTransform", &C::ExtraRearWheelsTransform)
        .Field("SteeringWheel", &C::SteeringWheel)
        .Field("COM", &C::COM)
        .Field("_rotationValueFL", &C::_rotationValueFL)
        .Field("_rotationValueFR", &C::_rotationValueFR)
        .Field("_rotationValueRL", &C::_rotationValueRL)
        .Field("_rotationValueRR", &C::_rotationValueRR)
        .Field("rotationValueExtra", &C::rotationValueExtra)
        .Field("headLightsOn", &C::headLightsOn)
        .Field("dashBoard", &C::dashBoard)
        .Field("_dashboardType", &C::_dashboardType)
        .Field("UIInputs", &C::UIInputs)
        .Field("RPMNeedle", &C::RPMNeedle)
        .Field("KMHNeedle", &C::KMHNeedle)
        .Field("RPMNeedleRotation", &C::RPMNeedleRotation)
        .Field("KMHNeedleRotation", &C::KMHNeedleRotation)
        .Field("smoothedNeedleRotation", &C::smoothedNeedleRotation)
        .Field("RPMNeedleAltUI", &C::RPMNeedleAltUI)
        .Field("KMHNeedleAltUI", &C::KMHNeedleAltUI)
        .Field("minimumRPMNeedleAngle", &C::minimumRPMNeedleAngle)
        .Field("maximumRPMNeedleAngle", &C::maximumRPMNeedleAngle)
        .Field("minimumKMHNeedleAngle", &C::minimumKMHNeedleAngle)
        .Field("maximumKMHNeedleAngle", &C::maximumKMHNeedleAngle)
        .Field("chassis", &C::chassis)
        .Field("chassisVerticalLean", &C::chassisVerticalLean)
        .Field("chassisHorizontalLean", &C::chassisHorizontalLean)
        .Field("horizontalLean", &C::horizontalLean)
        .Field("verticalLean", &C::verticalLean)
        .Field("headLights", &C::headLights)
        .Field("brakeLights", &C::brakeLights)
        .Field("reverseLights", &C::reverseLights)
        .Field("restartDashBoard", &C::restartDashBoard);
}

// Registers both halves of the dashboard: the component that holds the needles and the values, and
// the display whose inputs field names its source.
void RegisterDashboard() {
    using Engine::Registry;
    using D = VeltraDashboardInputs;
    // Content normally needs only RPMNeedle and KMHNeedle, because GetNeedles fills one derived
    // pair from them. With _UIType 0 it overwrites RPMNeedleUI and KMHNeedleUI, and with any other
    // value the AltUI pair, so whatever content put in that pair is lost.
    Registry::Component<D>()
        .Field("_UIType", &D::_UIType)
        .Field("RPMNeedle", &D::RPMNeedle)
        .Field("KMHNeedle", &D::KMHNeedle)
        .Field("RPMNeedleUI", &D::RPMNeedleUI)
        .Field("KMHNeedleUI", &D::KMHNeedleUI)
        .Field("RPMNeedleAltUI", &D::RPMNeedleAltUI)
        .Field("KMHNeedleAltUI", &D::KMHNeedleAltUI)
        .Field("RPM", &D::RPM)
        .Field("KMH", &D::KMH)
        .Field("Gear", &D::Gear);
    using U = VeltraUIDashboardDisplay;
    Registry::Component<U>()
        .Field("inputs", &U::inputs)
        .Field("RPMLabel", &U::RPMLabel)
        .Field("KMHLabel", &U::KMHLabel)
        .Field("GearLabel", &U::GearLabel);
}

// Both button kinds share the fields of OnScreenButton, so one template registers them for either.
// Button must derive from OnScreenButton, since the member pointers belong to that base. Of the
// three, sensitivity is the setting; input and pressing are running state, and a starting input is
// moved by the first Update.
template <class Button>
void RegisterOnScreenButton() {
    Engine::Registry::Component<Button>()
        .Field("input", &OnScreenButton::input)
        .Field("sensitivity", &OnScreenButton::sensitivity)
        .Field("pressing", &OnScreenButton::pressing);
}

void RegisterMobileControls() {
    // Each concrete kind gets its own registration, while the shared base is not registered as a
    // component here.
    RegisterOnScreenButton<VeltraUIController>();
    RegisterOnScreenButton<VeltraAltUIController>();
    using B = VeltraMobileButtons;
    // These six fields refer to game objects rather than to button components, so one set of
    // entries serves both button kinds.
    Engine::Registry::Component<B>()
        .Field("gasButton", &B::gasButton)
        .Field("brakeButton", &B::brakeButton)
        .Field("leftButton", &B::leftButton)
        .Field("rightButton", &B::rightButton)
        .Field("handbrakeButton", &B::handbrakeButton)
        .Field("boostButton", &B::boostButton);
}

void RegisterCarParts() {
    using Engine::Registry;
    // The manager's carControllerV2 and the controller's carManager are separate entries, each
    // with its own name in content.
    Registry::Component<CarManager>()
        .Field("carControllerV2", &CarManager::carControllerV2)
        .Field("effects", &CarManager::effects)
        .Field("_rigidbody", &CarManager::_rigidbody);
    // The bare name means the component class here, because this is a free function. Inside the
    // controller, WheelAlign is also the name of a method.
    Registry::Component<WheelAlign>().Field("active", &WheelAlign::active).Field("CorrespondingCollider", &WheelAlign::CorrespondingCollider);
    using S = CarComponents;
    // These needles and the steering wheel are separate from the controller's RPMNeedle, KMHNeedle
    // and SteeringWheel, although the names are close. RpmNeedle and RPMNeedle differ only in case
    // and belong to different components.
    Registry::Component<S>()
        .Field("blink", &S::blink)
        .Field("frontLightsOn", &S::frontLightsOn)
        .Field("brakeEffectsOn", &S::brakeEffectsOn)
        .Field("indicatorLightOn", &S::indicatorLightOn)
        .Field("brakeEffects", &S::brakeEffects)
        .Field("frontLightEffects", &S::frontLightEffects)
        .Field("reverseEffect", &S::reverseEffect)
        .Field("indicatorR", &S::indicatorR)
        .Field("indicatorL", &S::indicatorL)
        .Field("SpeedNeedle", &S::SpeedNeedle)
        .Field("SpeedNeedleRotateRange", &S::SpeedNeedleRotateRange)
        .Field("SpeedEulers", &S::SpeedEulers)
        .Field("RpmNeedle", &S::RpmNeedle)
        .Field("RpmNeedleRotateRange", &S::RpmNeedleRotateRange)
        .Field("RpmdEulers", &S::RpmdEulers)
        .Field("_NeedleSmoothing", &S::_NeedleSmoothing)
        .Field("steeringWheel", &S::steeringWheel)
        .Field("rotateNeedles", &S::rotateNeedles)
        .Field("wheel_FR", &S::wheel_FR)
        .Field("wheel_FL", &S::wheel_FL)
        .Field("txtSpeed", &S::txtSpeed)
        .Field("txtRPM", &S::txtRPM)
        .Field("txtSpeed2", &S::txtSpeed2)
        .Field("sliderRPM", &S::sliderRPM);
    using F = CarFollowCamera;
    Registry::Component<F>()
        .Field("target", &F::target)
        .Field("distance", &F::distance)
        .Field("height", &F::height)
        .Field("heightOffset", &F::heightOffset)
        .Field("damping", &F::damping);
    Registry::Component<TestDriveSetup>()
        .Field("arena", &TestDriveSetup::arena)
        .Field("car", &TestDriveSetup::car)
        .Field("startPosition", &TestDriveSetup::startPosition);
}

}  // namespace

// There is no guard flag, so a repeated call runs every registration again. A new vehicle
// component needs a call in this list or an entry in one of the helpers below it.
void RegisterTypes() {
    RegisterController();
    // This call and the next three come from ControllerFields.h and cover the controller's
    // remaining field groups.
    RegisterDriverInputFields();
    RegisterDerbyFields();
    RegisterDamageFields();
    RegisterSoundFields();
    RegisterDashboard();
    RegisterMobileControls();
    RegisterCarParts();
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
