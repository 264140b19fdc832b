/*
 * Turns one wheel's ground contact into a trail of marks. Start finds the wheel, the car's body
 * and the scene's shared ring; each physics step then measures slip and either extends the trail
 * or ends it. The number of the last mark is all that links one step to the next.
 */
#include "game/effects/VeltraWheelSkidmarks.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "game/effects/MenuScene.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

void VeltraWheelSkidmarks::Start() {
    if (InMenuScene()) return;
    wheel_col = gameObject()->GetComponent<Engine::WheelCollider>();
    if (vehicle) vehicleRigid = vehicle->gameObject()->GetComponent<Engine::Rigidbody>();
    skidmarks = Engine::World::Get().FindObjectOfType<VeltraSkidmarks>();
    if (!skidmarks) Engine::Debug::LogError("No skidmarks object found. Skidmarks will not be drawn.");
}

void VeltraWheelSkidmarks::FixedUpdate() {
    if (!skidmarks || InMenuScene()) return;
    Engine::WheelHit hit;
    const bool grounded = wheel_col && wheel_col->GetGroundHit(hit);
    // Zeroed in the air, so Slipping() never judges an old contact.
    wheelSlipAmountSideways = grounded ? std::fabs(hit.sidewaysSlip) : 0.0f;
    wheelSlipAmountForward = grounded ? std::fabs(hit.forwardSlip) : 0.0f;
    // Without a body the speed is zero and no marks are made. At 20 m/s and a 0.02 s step, the
    // lead added to the hit point is 0.8 m.
    const Engine::Vector3 v = vehicleRigid ? vehicleRigid->velocity() : Engine::Vector3::zero;
    if (!grounded || !Slipping() || v.magnitude() <= 1.0f) {
        lastSkidmark = -1;
        return;
    }
    // Ahead of the wheel, because the mark is drawn a frame late.
    lastSkidmark = skidmarks->AddSkidMark(hit.point + v * (Engine::Time::deltaTime() * 2.0f), hit.normal,
                                          MarkIntensity(wheelSlipAmountSideways, wheelSlipAmountForward), lastSkidmark);
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
