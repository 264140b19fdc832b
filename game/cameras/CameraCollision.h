#pragma once
// A camera under a focus object (its parent) that zooms with the mouse wheel and keeps out of
// walls: a sphere swept from the focus towards the camera's wanted spot stops it short of any
// wall in between.
#include "engine/assets/Registry.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Transform.h"

namespace Quarlow::Projects::Ironhowl::Cameras {

class CameraCollision final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(CameraCollision)

    bool canScroll = true;
    Engine::Ref<Engine::Transform> focusPoint;
    float detectionRadius = 0.15f;
    float zoomDistance = 1.0f;
    int maxZoomOut = 5;
    int maxZoomIn = 0;
    Engine::RaycastHit hit;
    Engine::Ref<Engine::Transform> camFollow;  // at the focus, facing the camera
    Engine::Ref<Engine::Transform> camSpot;    // where the camera wants to be

    void Start() override;
    void Update() override;

    // Cars and wheels are what the camera looks at, not walls.
    static constexpr int kWallLayers =
        Engine::Physics::DefaultRaycastLayers & ~(1 << Engine::Layers::Vehicle) & ~(1 << Engine::Layers::Wheel);

private:
    void Zoom(float wheel);
};

}  // namespace Quarlow::Projects::Ironhowl::Cameras
