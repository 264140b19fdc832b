#pragma once
// Tyre marks of one wheel, on the wheel collider's object: every physics step that the wheel
// slips (forward slip above 0.5 or sideways slip above `startSlipValue`) while the car moves faster
// than 1 m/s, it adds a mark to the scene's VeltraSkidmarks continuing its trail; otherwise the
// trail breaks. The car's controller adds one per wheel collider and sets `vehicle` (itself).
#include "engine/assets/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/runtime/Component.h"
#include "game/effects/VeltraSkidmarks.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

class VeltraCarControllerV2;

class VeltraWheelSkidmarks final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(VeltraWheelSkidmarks)

    // The car's controller, whose object carries the car's rigid body.
    Engine::Ref<VeltraCarControllerV2> vehicle;
    Engine::Ref<Engine::Rigidbody> vehicleRigid;
    float startSlipValue = 0.25f;
    Engine::Ref<VeltraSkidmarks> skidmarks;
    int lastSkidmark = -1;  // -1: no previous mark
    Engine::Ref<Engine::WheelCollider> wheel_col;
    float wheelSlipAmountSideways = 0.0f;
    float wheelSlipAmountForward = 0.0f;

    // How dark a mark of these slip amounts (absolute values) is, before the ring clamps it to 1.
    static float MarkIntensity(float slipSideways, float slipForward) {
        return slipForward / 2.5f + slipSideways * 0.5f;
    }
    // Whether the wheel slips enough to mark the ground.
    bool Slipping() const { return wheelSlipAmountForward > 0.5f || wheelSlipAmountSideways > startSlipValue; }

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
