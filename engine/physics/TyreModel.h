#pragma once
// Internal: one wheel's spin and tyre forces for one physics step, on plain numbers.
//
// Longitudinal and lateral tyre forces are impulses that would cancel the slip at the contact
// within the step (the wheel and the body's mass as felt at the contact reacting to each other,
// plus the outside force the tyre must hold), capped by the grip the friction curves give at the current slip times the load. That
// cap makes the model unconditionally stable at any speed and step; near standstill the grip
// floor rises to the curve's peak, so the tyre acts as static friction: a parked or braked car
// does not creep or shake. The brake is a friction element too: it stops the wheel when it can
// (never reversing the spin) and keeps a stopped wheel locked while the tyre's pull stays within
// what the brake holds. For such a locked wheel near standstill the output also gives how much
// more it could take (its caps), used when the body's locked wheels are solved together.
#include "engine/physics/WheelFrictionCurve.h"

namespace Engine::PhysicsDetail {

struct TyreInput {
    float dt = 0.02f;
    float load = 0.0f;           // N along the contact normal; 0 in the air
    // Mass of the body as felt at the contact along each direction (its share of the body, less
    // what the body's turning gives way), and the outside force along each that the tyre holds
    // against (the body's share of gravity), in N.
    float forwardMass = 0.0f;
    float sidewaysMass = 0.0f;
    float forwardHold = 0.0f;
    float sidewaysHold = 0.0f;
    float radius = 0.5f;
    float inertia = 1.0f;        // wheel moment of inertia, kg·m²
    float omega = 0.0f;          // wheel spin before the step, rad/s, positive rolling forward
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float dampingRate = 0.0f;    // N·m per rad/s
    // Contact velocity relative to the ground along the wheel's forward and right.
    float forwardSpeed = 0.0f;
    float sidewaysSpeed = 0.0f;
    WheelFrictionCurve forward;
    WheelFrictionCurve sideways;
};

struct TyreOutput {
    float forwardForce = 0.0f;   // N on the body along the wheel's forward
    float sidewaysForce = 0.0f;  // N on the body along the wheel's right
    float omega = 0.0f;          // spin after the step
    float forwardSlip = 0.0f;    // braking positive, driving negative
    float sidewaysSlip = 0.0f;   // slip angle in radians, positive sliding to the right
    // A wheel kept stopped by its brake near standstill grips like static friction and can take
    // more than its own share of the body (see Simulation::HoldLockedWheels): the most it can
    // give, in N, along each direction (the forward one also within what the brake holds), and
    // the friction ellipse's half-axes.
    bool locked = false;
    float forwardCap = 0.0f;
    float sidewaysCap = 0.0f;
    float forwardPeak = 0.0f;
    float sidewaysPeak = 0.0f;
};

// Below this ground speed (m/s) slips are measured against it and the grip floor rises to peak.
inline constexpr float kTyreLowSpeed = 1.0f;

TyreOutput SolveTyre(const TyreInput& in);

}  // namespace Engine::PhysicsDetail
