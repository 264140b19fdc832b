#include "engine/physics/TyreModel.h"

#include <algorithm>
#include <cmath>

namespace Engine::PhysicsDetail {
namespace {

float Sign(float x) { return x < 0.0f ? -1.0f : 1.0f; }

// Spin after motor torque and damping (implicit, so heavy damping cannot overshoot).
float DriveSpin(const TyreInput& in) {
    float impulse = in.motorTorque * in.dt / in.inertia;
    return (in.omega + impulse) / (1.0f + std::max(0.0f, in.dampingRate) * in.dt / in.inertia);
}

}  // namespace

TyreOutput SolveTyre(const TyreInput& in) {
    TyreOutput out;
    const float r = in.radius, inertia = in.inertia, dt = in.dt;

    // The brake moves the spin towards zero by at most its capacity and never past it; what is
    // left of the capacity keeps a stopped wheel from being turned by the tyre.
    const float spin = DriveSpin(in);
    const float capacity = std::max(0.0f, in.brakeTorque) * dt / inertia;
    const bool held = std::fabs(spin) <= capacity;
    const float braked = held ? 0.0f : spin - Sign(spin) * capacity;
    const float spareBrake = held ? capacity - std::fabs(spin) : 0.0f;

    if (in.load <= 0.0f || in.forwardMass <= 0.0f || in.sidewaysMass <= 0.0f) {
        out.omega = braked;
        return out;
    }

    const float vf = in.forwardSpeed, vs = in.sidewaysSpeed;
    const float surface = braked * r;
    const float speed = std::max(std::sqrt(vf * vf + vs * vs), std::fabs(surface));
    out.forwardSlip = (vf - surface) / std::max({std::fabs(vf), std::fabs(surface), kTyreLowSpeed});
    out.sidewaysSlip = std::atan2(vs, std::max(std::fabs(vf), kTyreLowSpeed));

    const float standstill = 1.0f - std::min(1.0f, speed / kTyreLowSpeed);
    const float gripF = std::max(in.forward.Evaluate(out.forwardSlip), standstill * in.forward.Peak());
    const float gripS = std::max(in.sideways.Evaluate(out.sidewaysSlip), standstill * in.sideways.Peak());

    // Impulses that cancel the slip: with the wheel locked only the body moves; a rolling wheel
    // and the body share the impulse through their combined mass. The hold terms take the
    // outside force off first, so a slope is held exactly rather than by a creeping slip.
    const float m = in.forwardMass;
    const float shared = 1.0f / (1.0f / m + r * r / inertia);
    const float holdF = in.forwardHold * dt;
    float jf;
    if (held) {
        jf = -m * vf - holdF;
        if (std::fabs(jf) * r / inertia > spareBrake) {
            // The brake slips: the wheel turns, held back by what the brake still gives.
            const float need = vf + holdF / m;
            jf = -Sign(need) * shared * (spareBrake * r + std::fabs(need));
        }
    } else {
        jf = shared * (surface - vf) - shared / m * holdF;
    }
    float js = -in.sidewaysMass * vs - in.sidewaysHold * dt;

    const float limitF = gripF * in.load * dt, limitS = gripS * in.load * dt;
    jf = std::clamp(jf, -limitF, limitF);
    js = std::clamp(js, -limitS, limitS);
    // Both directions draw on one patch of rubber: keep the pair inside the friction ellipse.
    const float peakF = in.forward.Peak() * in.load * dt, peakS = in.sideways.Peak() * in.load * dt;
    if (peakF > 0.0f && peakS > 0.0f) {
        float use = (jf / peakF) * (jf / peakF) + (js / peakS) * (js / peakS);
        if (use > 1.0f) {
            float k = 1.0f / std::sqrt(use);
            jf *= k;
            js *= k;
        }
    }

    if (held && standstill > 0.0f && std::fabs(jf) * r / inertia <= spareBrake) {
        out.locked = true;
        out.forwardCap = std::min(limitF, spareBrake * inertia / r) / dt;
        out.sidewaysCap = limitS / dt;
        out.forwardPeak = peakF / dt;
        out.sidewaysPeak = peakS / dt;
    }
    float turn = -jf * r / inertia;
    if (held) turn = Sign(turn) * std::max(0.0f, std::fabs(turn) - spareBrake);
    out.omega = braked + turn;
    out.forwardForce = jf / dt;
    out.sidewaysForce = js / dt;
    return out;
}

}  // namespace Engine::PhysicsDetail
