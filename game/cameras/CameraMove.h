#pragma once
// Flies a camera to a target object, or along a list of them, easing its position and turning its
// angles towards the target's; the given lights go out once the camera has arrived.
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace Quarlow::Projects::Ironhowl::Cameras {

class CameraMove final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(CameraMove)

    bool startMoving = false;  // several targets: fly along them
    bool OneTarget = true;
    std::vector<Engine::Ref<Engine::Transform>> Targets;
    std::vector<Engine::Ref<Engine::Transform>> WorkTargets;
    float speedPos = 20.0f;  // each frame the position closes 1/speedPos of the gap
    float speedRot = 20.0f;  // each frame every angle grows by 1/speedRot of its gap
    Engine::Ref<Engine::Transform> Target;
    int n = 0;
    std::vector<Engine::Ref<Engine::GameObject>> Lightings;
    std::vector<Engine::Ref<Engine::GameObject>> Lights;

    void Start() override;
    void Update() override;

private:
    void FlyToOneTarget();
    void FlyAlongTargets();
    void LightsOff();
    // One turning step towards goal's rotation; true when it arrived (within `arrived` degrees
    // on every axis) and snapped onto it.
    bool Turn(const Engine::Transform& goal, float arrived);
    bool Facing(const Engine::Transform& goal) const;

    Engine::Vector3 angles_;
    bool keptAngles_ = false;
};

}  // namespace Quarlow::Projects::Ironhowl::Cameras
