#pragma once
// A torque factor by speed, given as key points: linear between keys, flat beyond the first and
// the last. Car templates set one per gear.
#include <vector>

namespace Quarlow::Projects::Ironhowl::Vehicle {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

struct TorqueCurve {
    std::vector<Keyframe> keys;  // ascending time

    // 0 without keys; non-finite keys read as 0 so no NaN reaches a wheel.
    float Evaluate(float time) const;
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
