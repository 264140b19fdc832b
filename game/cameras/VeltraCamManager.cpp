/*
 * Steps the camera through its views and keeps the current one in cameraChangeCount. ChangeCamera
 * refreshes the target, distances and markers from the car being followed, then offers modes to
 * Apply until one is accepted. Apply uses Switch to hand the camera to the chase component, the
 * orbit component or neither, and for the cockpit and wheel views LateUpdate then copies the
 * marker's pose each frame. A VeltraCarCamera on the same object is required for any change of
 * view.
 */
#include "game/cameras/VeltraCamManager.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "game/cameras/VeltraCarCamera.h"
#include "game/cameras/VeltraCarCameraConfig.h"

namespace Quarlow::Projects::Ironhowl::Cameras {

namespace {
// Wraps after the last mode: Wheel is 4, and 4 + 1 reaches kModes, so Chase follows.
int NextMode(int mode) { return mode + 1 >= VeltraCamManager::kModes ? VeltraCamManager::Chase : mode + 1; }
}  // namespace

void VeltraCamManager::Start() {
    if (instance() != this) return;
    cameraChangeCount = Chase;
    if (const VeltraCarCamera* chase = gameObject()->GetComponent<VeltraCarCamera>()) target = chase->playerTransform;
    VeltraCameraOrbit* orbit = gameObject()->GetComponent<VeltraCameraOrbit>();
    if (!orbit) orbit = gameObject()->AddComponent<VeltraCameraOrbit>();
    orbitScript = orbit;
    orbit->SetEnabled(false);  // the chase view comes first
}

void VeltraCamManager::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::C)) ChangeCamera();
}

void VeltraCamManager::LateUpdate() {
    VeltraCarCamera* chase = gameObject()->GetComponent<VeltraCarCamera>();
    // The car went away under the camera (respawned or removed): the orbit goes round the car now
    // followed, and a camera riding it goes back to the chase view, so the camera is never left
    // frozen in place or taken along with the car.
    if (cameraChangeCount == Orbit && chase)
        if (VeltraCameraOrbit* orbit = orbitScript.Get(); orbit && !orbit->target) orbit->target = chase->playerTransform;
    if (!riding_) return;
    const Engine::Transform* seat = mount_.Get();
    // Apply clears riding_ through Switch, so this runs once; without a chase camera riding_ stays
    // set and the check repeats next frame.
    if (!seat) {
        cameraChangeCount = Chase;
        if (chase) Apply(Chase, *chase);
        return;
    }
    transform()->SetPositionAndRotation(seat->position(), seat->rotation());
}

void VeltraCamManager::ChangeCamera() {
    VeltraCarCamera* chase = gameObject()->GetComponent<VeltraCarCamera>();
    if (!chase) return;
    // The chase camera may have moved to another car since the last change, so its target is read
    // again.
    target = chase->playerTransform;
    const Engine::Transform* car = target.Get();
    if (!car) return;
    // Stepping on before the first try makes the current view the last candidate. From Chase with
    // orbit and fixed off and only a wheel marker, modes 1, 2 and 3 are refused and 4 is taken.
    cameraChangeCount = NextMode(cameraChangeCount);
    if (const auto* config = car->gameObject()->GetComponent<VeltraCarCameraConfig>()) {
        dist = config->distance;
        height = config->height;
        chase->distance = dist;
        chase->height = height;
    }
    // The orbit is aimed on each change, whichever view comes next, so it is ready when its turn
    // comes.
    if (useOrbitCamera)
        if (VeltraCameraOrbit* orbit = orbitScript.Get()) {
            orbit->target = target;
            orbit->distance = dist;
        }
    cockpitCamera = car->gameObject()->GetComponentInChildren<VeltraCockpitCamera>(true);
    wheelCamera = car->gameObject()->GetComponentInChildren<VeltraWheelCamera>(true);
    // The chase view is always available, so this ends within one round.
    for (int tried = 0; tried < kModes && !Apply(cameraChangeCount, *chase); ++tried)
        cameraChangeCount = NextMode(cameraChangeCount);
}

// Refusals return before Switch is called, so a mode that is not available leaves the current view
// untouched.
bool VeltraCamManager::Apply(int mode, VeltraCarCamera& chase) {
    Engine::Component* seat = nullptr;
    switch (mode) {
        case Chase: Switch(false, true, chase); return true;
        case Orbit:
            if (!useOrbitCamera) return false;
            Switch(true, false, chase);
            return true;
        case Fixed:
            if (!useFixedCamera) return false;
            Switch(false, false, chase);
            return true;
        case Cockpit: seat = cockpitCamera.Get(); break;
        case Wheel: seat = wheelCamera.Get(); break;
        default: return false;
    }
    if (!seat) return false;
    // Switch has to come first, since it clears the mount_ and riding_ set just below.
    Switch(false, false, chase);
    mount_ = seat->transform();
    riding_ = true;
    transform()->SetPositionAndRotation(seat->transform()->position(), seat->transform()->rotation());
    // The chase camera, now disabled, no longer sets the field of view from speed, so a fixed one
    // is given here.
    if (Engine::Camera* camera = gameObject()->GetComponent<Engine::Camera>()) camera->fieldOfView = kRiderFieldOfView;
    return true;
}

// With both flags false and no marker mounted, nothing here moves the camera, which is what makes
// the fixed view.
void VeltraCamManager::Switch(bool orbit, bool chaseOn, VeltraCarCamera& chase) {
    if (VeltraCameraOrbit* orbitView = orbitScript.Get()) orbitView->SetEnabled(orbit);
    chase.SetEnabled(chaseOn);
    mount_.Reset();
    riding_ = false;
}

}  // namespace Quarlow::Projects::Ironhowl::Cameras
