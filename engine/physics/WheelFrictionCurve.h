#pragma once
// Tyre grip (force per unit load) against slip: a smooth rise from zero to the extremum, a smooth
// fall to the asymptote, then flat; the whole curve is multiplied by stiffness.
namespace Engine {

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // Grip at |slip|, stiffness included. The rise is the quadratic Hermite segment with zero
    // slope at the extremum; the fall is a smoothstep between extremum and asymptote.
    float Evaluate(float slip) const;
    // The largest grip anywhere on the curve, stiffness included.
    float Peak() const;
};

}  // namespace Engine
