#pragma once
// The match's chase camera on the game scene's main camera: follows a car from behind, widens its
// field of view with speed, drifts while paused or in slow motion, runs the slow motion after a
// heavy hit and, once the player's car is out for good, hops between the live cars.
#include "engine/assets/Registry.h"
#include "engine/physics/Rigidbody.h"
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

    Engine::Ref<Engine::Transform> playerTransform;
    Engine::Ref<Engine::Rigidbody> playerRigidbody;
    Engine::Ref<Vehicle::VeltraCarControllerV2> playerController;
    bool cameraViewBoom = false;
    float ChangeTargetTime = 5.0f;

    void RefreshCamera();
    void SlowMotion();
    Engine::Routine AutoChangeTarget(float time);
};

}  // namespace Quarlow::Projects::Ironhowl::Cameras
