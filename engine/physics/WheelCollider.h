#pragma once
// A ray-cast wheel: a suspension and a tyre that push the nearest parent Rigidbody, computed by
// the engine in every physics step before the simulation. It has no collision shape of its own.
//
// Suspension: a ray from the wheel centre (its object's position plus `center`) down the object's
// −Y axis, suspensionDistance + radius long, ignoring the own body, triggers and layers the
// wheel's layer does not collide with. Compression x runs from 0 (hanging at full suspension
// distance) to suspensionDistance. The load along the contact normal is
//   sprungMass·g + spring·(x − targetPosition·suspensionDistance) + damper·(closing speed),
// never pulling, the damper capped so it cannot reverse the closing speed within one step (so
// the body rests at targetPosition); a wheel at the end of its travel also stops the closing
// motion like a bump stop. sprungMass is the body mass shared out over its wheels so that their
// loads balance about the centre of mass.
//
// Tyre: see TyreModel.h. Slip velocities at the contact, against the ground's own velocity,
// through the friction curves scaled by the load; the motor drives and the brake stops the wheel
// spin, which reacts to the tyre force; at very low speed the tyre grips like static friction.
// Each tyre first holds its own share of the body. Wheels kept stopped by their brakes near
// standstill (locked) then take together whatever keeps their contacts from slipping against the
// whole body, up to each one's friction ellipse and brake: a few Gauss-Seidel passes over them
// against the body's motion predicted from all forces so far. So a car with only its rear wheels
// braked holds on a slope while its grip there, μ times the rear load, exceeds the pull; the
// free wheels then add no pull of their own and do not spin.
// Forces act at forceAppPointDistance above the tyre's base at rest; the ground body, if
// dynamic, gets the reaction at the contact.
// Steering turns the wheel about its object's up axis: a positive steerAngle turns right (+X).
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/JointTypes.h"
#include "engine/physics/WheelFrictionCurve.h"

namespace Engine {

struct WheelHit {
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    float force = 0.0f;         // suspension load, N
    float forwardSlip = 0.0f;   // braking positive, driving negative
    float sidewaysSlip = 0.0f;  // slip angle in radians, positive sliding to the right
    Collider* collider = nullptr;
};

class WheelCollider final : public Collider {
public:
    const char* TypeName() const override { return "WheelCollider"; }
    ColliderShape Shape() const override { return {}; }

    Vector3 center;
    float radius = 0.5f;
    float mass = 20.0f;
    float wheelDampingRate = 0.25f;
    float suspensionDistance = 0.3f;
    float forceAppPointDistance = 0.0f;
    // targetPosition: 0 fully extended, 1 fully compressed.
    JointSpring suspensionSpring{35000.0f, 4500.0f, 0.5f};
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f;  // degrees

    float rpm() const { return omega_ * 60.0f / (2.0f * Mathf::PI); }
    bool isGrounded() const { return grounded_; }
    float sprungMass() const { return sprungMass_; }
    // While grounded: how far below the wheel centre, down its −Y axis in its own units, the ray
    // met the ground (the wheel's local height of the contact, negated, with `center` added).
    float groundDistance() const { return groundDistance_; }
    // False in the air.
    bool GetGroundHit(WheelHit& hit) const;
    // Where the visible wheel goes: on the ground or hanging, steered and spun.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;

private:
    friend class PhysicsDetail::Simulation;
    float omega_ = 0.0f;
    float spinAngle_ = 0.0f;  // degrees about the axle, for the visual pose
    float compression_ = 0.0f;
    float groundDistance_ = 0.0f;
    bool grounded_ = false;
    float sprungMass_ = 0.0f;
    float lastBrake_ = 0.0f;
    bool locked_ = false;  // kept stopped by its brake near standstill in the last step
    WheelHit hit_;
};

}  // namespace Engine
