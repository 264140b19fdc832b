#pragma once
// Colour over a 0..1 parameter from separate colour and alpha keys (Unity's Gradient, blend mode
// linear), and a piecewise-linear float curve. Particle systems use both over a particle's life.
#include <vector>

#include "engine/core/Color.h"

namespace Engine {

struct GradientColorKey {
    Color color;
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

struct Gradient {
    std::vector<GradientColorKey> colorKeys;  // empty: white
    std::vector<GradientAlphaKey> alphaKeys;  // empty: opaque

    // Keys in time order; t outside the keys takes the nearest key.
    Color Evaluate(float t) const;
};

struct CurveKey {
    float time = 0.0f;
    float value = 1.0f;
};

struct LinearCurve {
    std::vector<CurveKey> keys;  // in time order; empty: 1 everywhere

    float Evaluate(float t) const;
};

}  // namespace Engine
