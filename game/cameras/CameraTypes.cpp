/*
 * Binds text names to the members of the camera components, so that the engine's registry can
 * reach them as data. RegisterTypes is the single entry point and runs three helpers, which cover
 * the match cameras, the settings and markers a car carries, and the other scene cameras and
 * turntables. A name is a plain string next to a member pointer, so renaming a member leaves its
 * registered name as it was. No component is created here.
 */
#include "game/cameras/CameraTypes.h"

#include "engine/assets/Registry.h"
#include "game/cameras/CamTransform.h"
#include "game/cameras/CameraCollision.h"
#include "game/cameras/CameraMarkers.h"
#include "game/cameras/CameraMove.h"
#include "game/cameras/ObjectRotate.h"
#include "game/cameras/TouchRotate.h"
#include "game/cameras/VeltraCamManager.h"
#include "game/vehicle/VeltraCarControllerV2.h"
#include "game/cameras/VeltraCameraOrbit.h"
#include "game/cameras/VeltraCarCamera.h"
#include "game/cameras/VeltraCarCameraConfig.h"

namespace Quarlow::Projects::Ironhowl::Cameras {

namespace {

using Engine::Registry;

// Working state stays unregistered: the chase camera's deltaTime, the manager's cameraChangeCount
// and the orbit's x and y are set by the components as they run.
void RegisterMatchCameras() {
    using C = VeltraCarCamera;
    // These numbers repeat the values of CameraPosition in VeltraCarCamera.h by hand, so a change
    // to that enum has to be made here too.
    Registry::Enum<C::CameraPosition>("CameraPosition", {{"FOLLOW_TARGET", 0}, {"SLOW_MOTION", 1}, {"GAME_PAUSED", 2}});
    // mainCamera and MB last only until the match's camera starts: Init then replaces both with
    // what it finds on its own object. CameraFolow needs both playerTransform and playerRigidbody,
    // and does nothing while either is null.
    Registry::Component<C>()
        .Field("playerTransform", &C::playerTransform)
        .Field("playerRigidbody", &C::playerRigidbody)
        .Field("playerController", &C::playerController)
        .Field("mainCamera", &C::mainCamera)
        .Field("cameraViewBoom", &C::cameraViewBoom)
        .Field("distance", &C::distance)
        .Field("height", &C::height)
        .Field("defaultHeight", &C::defaultHeight)
        .Field("heightOffset", &C::heightOffset)
        .Field("heightDamping", &C::heightDamping)
        .Field("rotationDamping", &C::rotationDamping)
        .Field("minimumFOV", &C::minimumFOV)
        .Field("maximumFOV", &C::maximumFOV)
        .Field("maximumTilt", &C::maximumTilt)
        .Field("tiltAngle", &C::tiltAngle)
        .Field("enableSlowMotion", &C::enableSlowMotion)
        .Field("cameraPosition", &C::cameraPosition)
        .Field("MB", &C::MB)
        .Field("ChangeCamTarget", &C::ChangeCamTarget)
        .Field("ChangeTargetTime", &C::ChangeTargetTime);
    using M = VeltraCamManager;
    // useOrbitCamera and useFixedCamera decide which views can be reached; with both false the
    // cycle is 0, 3, 4, 0 for a car with both markers. ChangeCamera looks up target and the two
    // markers afresh, while dist and height keep their values for a car without a
    // VeltraCarCameraConfig.
    Registry::Component<M>()
        .Field("orbitScript", &M::orbitScript)
        .Field("cockpitCamera", &M::cockpitCamera)
        .Field("wheelCamera", &M::wheelCamera)
        .Field("useOrbitCamera", &M::useOrbitCamera)
        .Field("useFixedCamera", &M::useFixedCamera)
        .Field("dist", &M::dist)
        .Field("height", &M::height)
        .Field("target", &M::target)
        .Field("startChange", &M::startChange);
    using O = VeltraCameraOrbit;
    // An orbit that VeltraCamManager adds itself starts from the defaults in the header, such as a
    // pitch range of -20 to 80 degrees.
    Registry::Component<O>()
        .Field("target", &O::target)
        .Field("distance", &O::distance)
        .Field("xSpeed", &O::xSpeed)
        .Field("ySpeed", &O::ySpeed)
        .Field("yMinLimit", &O::yMinLimit)
        .Field("yMaxLimit", &O::yMaxLimit);
}

void RegisterCarMarkers() {
    Registry::Component<VeltraCarCameraConfig>()
        .Field("distance", &VeltraCarCameraConfig::distance)
        .Field("height", &VeltraCarCameraConfig::height);
    // The markers have no fields here because VeltraCamManager finds them by type under the car
    // and uses their transforms alone.
    Registry::Component<VeltraCockpitCamera>();
    Registry::Component<VeltraWheelCamera>();
}

void RegisterSceneCameras() {
    using K = CameraCollision;
    Registry::Component<K>()
        .Field("canScroll", &K::canScroll)
        .Field("detectionRadius", &K::detectionRadius)
        .Field("zoomDistance", &K::zoomDistance)
        .Field("maxZoomOut", &K::maxZoomOut);
    using V = CameraMove;
    Registry::Component<V>()
        .Field("startMoving", &V::startMoving)
        .Field("OneTarget", &V::OneTarget)
        .Field("Targets", &V::Targets)
        .Field("speedPos", &V::speedPos)
        .Field("speedRot", &V::speedRot)
        .Field("Target", &V::Target)
        .Field("Lightings", &V::Lightings);
    using P = CamTransform;
    Registry::Component<P>()
        .Field("isMoving", &P::isMoving)
        .Field("speed", &P::speed)
        .Field("observPoint", &P::observPoint)
        .Field("trackPoints", &P::trackPoints);
    using T = TouchRotate;
    // type and axis are plain ints, so no enum table is needed; a number other than 0 or 1 in
    // either leaves the turntable still.
    Registry::Component<T>()
        .Field("platform", &T::platform)
        .Field("autorotation", &T::autorotation)
        .Field("TouchSpeed", &T::TouchSpeed)
        .Field("AutoSpeed", &T::AutoSpeed)
        .Field("type", &T::type)
        .Field("axis", &T::axis);
    // Targets and AxisXYZ are matched by index, so inserting into one list means inserting at the
    // same place in the other.
    Registry::Component<ObjectRotate>()
        .Field("Targets", &ObjectRotate::Targets)
        .Field("AxisXYZ", &ObjectRotate::AxisXYZ)
        .Field("Speed", &ObjectRotate::Speed);
}

}  // namespace

void RegisterTypes() {
    RegisterMatchCameras();
    RegisterCarMarkers();
    RegisterSceneCameras();
}

}  // namespace Quarlow::Projects::Ironhowl::Cameras
