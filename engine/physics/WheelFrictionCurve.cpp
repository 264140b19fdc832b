/*
 * Turns a slip into grip per unit load, piece by piece along the curve, with negative results
 * raised to zero.
 */
#include "engine/physics/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float WheelFrictionCurve::Evaluate(float slip) const {
    slip = std::fabs(slip);
    float value;
    // An extremumSlip of 0 never reaches the division, since |slip| is not below it. With 0.4,
    // slip 0.2 gives t = 0.5 and 0.75 of extremumValue.
    if (slip < extremumSlip) {
        float t = slip / extremumSlip;
        value = extremumValue * t * (2.0f - t);
    } else if (slip < asymptoteSlip) {
        float s = (slip - extremumSlip) / (asymptoteSlip - extremumSlip);
        value = extremumValue + (asymptoteValue - extremumValue) * s * s * (3.0f - 2.0f * s);
    } else {
        value = asymptoteSlip > extremumSlip ? asymptoteValue : extremumValue;
    }
    return std::max(0.0f, value * stiffness);
}

float WheelFrictionCurve::Peak() const { return std::max(0.0f, std::max(extremumValue, asymptoteValue) * stiffness); }

}  // namespace Engine
