/*
 * Builds short one-shot clips by adding decaying noise and sine layers into a silent buffer, then
 * mastering the sum. A gear change sets two ticks around a low clunk and takes both ticks' noise
 * from one generator, so an extra or reordered draw changes the samples that follow.
 */
#include <array>

#include "tools/synth/Effects.h"

namespace Synth {
namespace {
constexpr int R = kEffectsRate;

// A hard tick: a sliver of noise and a short metallic ping.
void Tick(Signal& out, Rng& rng, double at, double pingHz, float gain) {
    Svf edge(R, 1500.0, 0.7);
    Render(out, R, at, 0.06, [&](double t) {
        const float noise = edge.Process(rng.Noise() * Strike(t, 0.0003, 0.003)).high;
        return gain * (noise + 0.5f * Strike(t, 0.0005, 0.012) * Sine(pingHz * t));
    });
}

struct GearStyle {
    uint64_t seed;
    double pingHz, clunkHz, secondAt;
};
constexpr std::array<GearStyle, 2> kGears{{{701, 2600.0, 140.0, 0.07}, {802, 3300.0, 115.0, 0.095}}};
}  // namespace

// Out of one gear, the driveline clunk, into the next.
Signal GearChange(int variant) {
    // A variant other than 0 or 1 throws here; a negative one turns into a huge index and throws
    // too.
    const GearStyle& style = kGears.at(static_cast<size_t>(variant));
    Rng rng(style.seed);
    Signal out(static_cast<size_t>(0.3 * R));
    Tick(out, rng, 0.0, style.pingHz, 1.0f);
    Render(out, R, 0.008, 0.2, [&](double t) { return 0.6f * Strike(t, 0.002, 0.03) * Sine(style.clunkHz * t); });
    Tick(out, rng, style.secondAt, style.pingHz * 1.12, 0.6f);
    Master(out, 1.2f, 0.8f);
    return out;
}

Signal UiClick() {
    Rng rng(901);
    Signal out(static_cast<size_t>(0.06 * R));
    Render(out, R, 0.0, 0.06, [&](double t) {
        return Strike(t, 0.0005, 0.008) * Sine(1800.0 * t) + 0.5f * Strike(t, 0.0003, 0.004) * Sine(3600.0 * t) +
               0.3f * Strike(t, 0.0002, 0.001) * rng.Noise();
    });
    Master(out, 1.0f, 0.7f);
    // Fading after Master makes the last sample exactly zero; R / 200 is 220 samples, 5 ms.
    FadeOut(out, R / 200);
    return out;
}

}  // namespace Synth
