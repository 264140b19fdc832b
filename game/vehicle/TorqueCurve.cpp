/*
 * Reads a value off a list of key points by finding the first key at or after the given time.
 */
#include "game/vehicle/TorqueCurve.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

float TorqueCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    // Stays in use when the time lies past the last key.
    float value = keys.back().value;
    if (time <= keys.front().time) {
        value = keys.front().value;
    } else {
        for (size_t i = 1; i < keys.size(); ++i) {
            const Keyframe& a = keys[i - 1];
            const Keyframe& b = keys[i];
            if (time <= b.time) {
                // Keys (0, 1) and (100, 0.5) give 0.75 at time 50.
                value = b.time > a.time ? Engine::Mathf::LerpUnclamped(a.value, b.value, (time - a.time) / (b.time - a.time))
                                        : b.value;
                break;
            }
        }
    }
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
