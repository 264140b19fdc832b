#pragma once
// Cycles the main camera through its views with the key C and the HUD's camera button:
//   0 chase (VeltraCarCamera), 1 mouse orbit, 2 fixed (stays where it is),
//   3 cockpit and 4 wheel (riding the car at its VeltraCockpitCamera / VeltraWheelCamera marker).
// A view that is switched off or whose marker the car lacks is passed over, so the chase view is
// always reached.
#include "engine/assets/Registry.h"
#include "engine/runtime/Transform.h"
#include "game/cameras/CameraMarkers.h"
#include "game/cameras/VeltraCameraOrbit.h"
#include "game/match/MatchSingleton.h"

namespace Quarlow::Projects::Ironhowl::Cameras {

class VeltraCarCamera;

class VeltraCamManager final : public Match::MatchSingleton<VeltraCamManager> {
public:
    IRONHOWL_COMPONENT(VeltraCamManager)

    enum Mode { Chase = 0, Orbit = 1, Fixed = 2, Cockpit = 3, Wheel = 4 };
    static constexpr int kModes = 5;
    static constexpr float kRiderFieldOfView = 60.0f;

    Engine::Ref<VeltraCameraOrbit> orbitScript;
    Engine::Ref<VeltraCockpitCamera> cockpitCamera;
    Engine::Ref<VeltraWheelCamera> wheelCamera;
    bool useOrbitCamera = false;
    bool useFixedCamera = false;
    float dist = 10.0f;
    float height = 5.0f;
    int cameraChangeCount = Chase;
    Engine::Ref<Engine::Transform> target;
    bool startChange = false;  // kept for the scene

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // The next view.
    void ChangeCamera();

private:
    // Switches to mode; false when the mode is not available for the target.
    bool Apply(int mode, VeltraCarCamera& chase);
    void Switch(bool orbit, bool chaseOn, VeltraCarCamera& chase);

    // The marker the camera rides in the cockpit and wheel views. The camera keeps to its pose
    // every frame instead of becoming the car's child, which would take the camera down with a
    // car that is removed.
    Engine::Ref<Engine::Transform> mount_;
    bool riding_ = false;
};

}  // namespace Quarlow::Projects::Ironhowl::Cameras
