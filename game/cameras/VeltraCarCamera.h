#pragma once
// The match's chase camera on the game scene's main camera: follows a car from behind, widens its
// field of view with speed, drifts while paused or in slow motion, runs the slow motion after a
// heavy hit and, once the player's car is out for good, hops between the live cars.
//
// Definitions: VeltraCarCamera.cpp (following and the drift), CameraTargets.cpp (which car is
// followed, the spectator loop, sound volume), SlowMotion.cpp.
#include "engine/assets/Registry.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MotionBlur.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Transform.h"
#include "game/match/MatchSingleton.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {
class VeltraCarControllerV2;
}

namespace Quarlow::Projects::Ironhowl::Cameras {

class VeltraCarCamera final : public Match::MatchSingleton<VeltraCarCamera> {
public:
    IRONHOWL_COMPONENT(VeltraCarCamera)

    enum class CameraPosition { FOLLOW_TARGET = 0, SLOW_MOTION = 1, GAME_PAUSED = 2 };

    Engine::Ref<Engine::Transform> playerTransform;
    Engine::Ref<Engine::Rigidbody> playerRigidbody;
    Engine::Ref<Vehicle::VeltraCarControllerV2> playerController;
    Engine::Ref<Engine::Camera> mainCamera;
    bool cameraViewBoom = false;
    float distance = 6.0f;
    float height = 2.0f;
    float defaultHeight = 0.0f;
    float heightOffset = 0.75f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
    float minimumFOV = 50.0f;
    float maximumFOV = 70.0f;
    float maximumTilt = 15.0f;  // kept for the scene; the roll limit is kRollLimit
    float tiltAngle = 0.0f;
    float deltaTime = 0.0f;
    bool enableSlowMotion = true;
    CameraPosition cameraPosition = CameraPosition::FOLLOW_TARGET;
    Engine::Ref<Engine::MotionBlur> MB;
    bool ChangeCamTarget = false;
    float ChangeTargetTime = 5.0f;

    void Start() override;
    void LateUpdate() override;

    // Takes this object's motion blur and camera, and the current frame time.
    void Init();
    // One chase step; runs late in every frame, after the cars have moved.
    void CameraFolow();
    // One drift step: along the camera's own axes by track × slowMotionSpeed, sideways only once
    // farther than maxDist from currentTarget. maxYAxis sets no limit; it is kept for callers.
    void SlowMotionCamera(Engine::Transform& currentTarget, float slowMotionSpeed, float maxDist, float maxYAxis,
                          Engine::Vector3 track, Engine::Vector3 sideAfterAchievMaxDist);

    // Follow the player's car of the match set-up.
    void RefreshCamera();
    // Follow car, or a random live car when car is null (the HUD finishes when one is left).
    void ChangeTarget(Engine::GameObject* car);
    // The spectator loop: starts AutoChangeTarget with ChangeTargetTime on this camera.
    void AutoChangeCameraTarget();
    // Waits time seconds of real time, follows a random live car, and again every ChangeTargetTime.
    Engine::Routine AutoChangeTarget(float time);

    // Slow motion after a heavy hit, when enableSlowMotion is set.
    void SlowMotion();
    // The sound volume on every live car.
    void onChangeSoundVolume();

    static constexpr float kRollLimit = 10.0f;

private:
    Engine::Routine SlowMotionRoutine();
};

}  // namespace Quarlow::Projects::Ironhowl::Cameras
