#pragma once
// The showroom turntable: a finger (type 0) or the held left mouse button (type 1) turns the
// shown car and the platform under it; left alone, they turn by themselves with autorotation.
// axis 0 turns about X (pitch), 1 about Y (yaw). One per scene, reached through main().
#include <functional>

#include "engine/assets/Registry.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Transform.h"

namespace Quarlow::Projects::Ironhowl::Cameras {

class TouchRotate final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(TouchRotate)

    enum Type { Touch = 0, Mouse = 1 };
    enum Axis { Pitch = 0, Yaw = 1 };

    Engine::Ref<Engine::Transform> platform;
    bool autorotation = true;
    float TouchSpeed = 0.5f;  // degrees per pixel
    float AutoSpeed = 0.2f;   // degrees per physics step
    int type = Touch;
    int axis = Yaw;
    Engine::Vector3 lastPos;

    // The car the showroom shows, or null; set by the showroom.
    static inline std::function<Engine::Transform*()> shownCar;

    static TouchRotate* main() { return main_.Get(); }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void TouchTurn();
    void MouseTurn();
    // Turns the car and the platform by degrees about the axis, in their own space.
    void Turn(float degrees);

    static inline Engine::Ref<TouchRotate> main_;
};

}  // namespace Quarlow::Projects::Ironhowl::Cameras
