/*
 * Evaluates colour gradients and float curves through one shared sampler, which finds the pair of
 * keys around t and blends them. Colour and alpha are sampled separately, so their keys need not
 * line up.
 */
#include "engine/render/Gradient.h"

#include "engine/core/Mathf.h"

namespace Engine {
namespace {

// Piecewise-linear interpolation through keys in time order; value reads a key's payload.
template <class Key, class Value, class Read, class Mix>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Read value, Mix mix) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return value(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        // Two keys at one time make a step: t exactly there gets the earlier key, a later t starts
        // from the second.
        if (t > keys[i].time) continue;
        const float span = keys[i].time - keys[i - 1].time;
        // With keys at 0.2 and 0.6, t = 0.3 mixes at 0.1 / 0.4 = 0.25.
        return mix(value(keys[i - 1]), value(keys[i]), span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f);
    }
    return value(keys.back());
}

}  // namespace

Color Gradient::Evaluate(float t) const {
    const Color rgb = Sample(colorKeys, t, Color::white, [](const GradientColorKey& k) { return k.color; },
                             [](const Color& a, const Color& b, float f) { return Color::Lerp(a, b, f); });
    const float alpha = Sample(alphaKeys, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
                               [](float a, float b, float f) { return Mathf::Lerp(a, b, f); });
    return rgb.WithAlpha(alpha);
}

float LinearCurve::Evaluate(float t) const {
    return Sample(keys, t, 1.0f, [](const CurveKey& k) { return k.value; },
                  [](float a, float b, float f) { return Mathf::Lerp(a, b, f); });
}

}  // namespace Engine
