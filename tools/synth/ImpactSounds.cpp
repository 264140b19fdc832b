/*
 * Synthesizes crashes and explosions as one-shots, each from a style row picked by variant. Both
 * shape white noise with decaying envelopes, run it through low passes and mix in a sine of
 * falling pitch; a crash then adds ringing modes and scattered debris on top. One seeded generator
 * feeds all the random parts of a clip, so the order of the draws is part of the sound. Mastering
 * and a fade-out come last.
 */
#include <algorithm>
#include <array>

#include "tools/synth/Effects.h"

namespace Synth {
namespace {
constexpr int R = kEffectsRate;

// A sine whose frequency falls from `fromHz` to `toHz` with time constant `tau`.
class Sweep {
public:
    Sweep(double fromHz, double toHz, double tau) : from_(fromHz), to_(toHz), tau_(tau) {}
    float Next(double t) {
        // The phase is summed step by step because the frequency changes; sin(f(t) * t) would not
        // follow the intended pitch. Call it once per sample with t rising. From 114 to 47.5 Hz
        // with tau 0.04, the pitch at t = 0.04 is about 72 Hz.
        phase_ += (to_ + (from_ - to_) * std::exp(-t / tau_)) / R;
        return Sine(phase_);
    }

private:
    double from_, to_, tau_, phase_ = 0.0;
};

// thumpHz is the reference for a sweep from 1.2 to 0.5 times its value, ringHz scales the panel
// modes, and debris is the number of pieces.
struct CrashStyle {
    uint64_t seed;
    double thumpHz, ringHz, ringTau, seconds;
    int debris;
};
constexpr std::array<CrashStyle, 3> kCrashes{{
    {101, 95.0, 340.0, 0.7, 1.8, 14},
    {202, 75.0, 470.0, 0.5, 1.6, 20},
    {303, 110.0, 260.0, 0.9, 2.0, 10},
}};

// Mode ratios of a stiff, unevenly clamped panel: inharmonic, so it rings like sheet metal.
constexpr std::array<double, 7> kPanelModes{1.0, 1.59, 2.14, 2.83, 3.61, 4.48, 5.52};

struct BoomStyle {
    uint64_t seed;
    double fromHz, toHz, sweepTau, rumbleTau;
};
constexpr std::array<BoomStyle, 3> kBooms{{
    {401, 120.0, 34.0, 0.25, 1.6},
    {502, 95.0, 28.0, 0.35, 2.0},
    {603, 140.0, 40.0, 0.20, 1.3},
}};
}  // namespace

Signal Crash(int variant) {
    const CrashStyle& style = kCrashes.at(static_cast<size_t>(variant));
    Rng rng(style.seed);
    Signal out(static_cast<size_t>(style.seconds * R));

    Signal burst(out.size());
    for (size_t i = 0; i < burst.size(); ++i) {
        const double t = static_cast<double>(i) / R;
        burst[i] = rng.Noise() * (Strike(t, 0.001, 0.06) + 0.25f * Strike(t, 0.002, 0.3));
    }
    // The cutoff falls from 9900 Hz towards 900 Hz, so the burst starts bright and turns dull.
    SweptLowpass(burst, R, 0.8, [](double t) { return 900.0 + 9000.0 * std::exp(-t / 0.15); });

    Sweep thump(style.thumpHz * 1.2, style.thumpHz * 0.5, 0.04);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / R;
        out[i] = 0.9f * Strike(t, 0.002, 0.1) * thump.Next(t) + 0.7f * burst[i];
    }
    for (size_t m = 0; m < kPanelModes.size(); ++m) {
        const double hz = style.ringHz * kPanelModes[m] * (1.0 + rng.Range(-0.03f, 0.03f));
        // Higher modes die sooner: with ringTau 0.7 the seventh decays with 0.7 * 0.46 = 0.322 s.
        // The factor turns negative from m = 12, where the ring would grow instead of fade, so a
        // longer mode table needs another formula.
        const double tau = style.ringTau * (1.0 - 0.09 * m);
        const float gain = 0.35f / (1.0f + 0.6f * m);
        // Two close partials per mode beat slowly, the shimmer of a bent panel.
        Render(out, R, 0.0, style.seconds, [&](double t) {
            return gain * Strike(t, 0.001, tau) * 0.5f * (Sine(hz * t) + Sine((hz + 0.8) * t + 0.25));
        });
    }
    for (int d = 0; d < style.debris; ++d) {
        // The power of 1.5 pulls the times towards the start: a draw of 0.5 gives about 0.27 s,
        // where a linear spread would give 0.37 s.
        const double at = 0.04 + 0.66 * std::pow(rng.Uniform(), 1.5);  // mostly early
        const float gain = rng.Range(0.1f, 0.35f) * static_cast<float>(std::exp(-at / 0.4));
        const double length = rng.Range(0.004f, 0.012f);
        Svf ping(R, rng.Range(1500.0f, 6000.0f), 3.0);
        // The extra 0.05 s feeds silence into the filter so that its resonance can ring out after
        // the noise stops.
        Render(out, R, at, length + 0.05, [&](double t) {
            return gain * ping.Process(t < length ? rng.Noise() : 0.0f).band * 3.0f;
        });
    }
    Master(out, 1.4f, 0.9f);
    FadeOut(out, R / 12);
    return out;
}

Signal Boom(int variant) {
    const BoomStyle& style = kBooms.at(static_cast<size_t>(variant));
    constexpr double kSeconds = 4.0;
    Rng rng(style.seed);
    const auto n = static_cast<size_t>(kSeconds * R);
    Signal crack(n), blast(n), rumble(n);
    // Each layer takes its own draw per sample, which keeps the three noises independent of each
    // other.
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / R;
        crack[i] = rng.Noise() * Strike(t, 0.0005, 0.006);
        blast[i] = rng.Noise() * Strike(t, 0.002, 0.5);
        rumble[i] = rng.Noise() * Strike(t, 0.05, style.rumbleTau);
    }
    SweptLowpass(crack, R, 0.7, [](double) { return 7000.0; });
    SweptLowpass(blast, R, 0.9, [](double t) { return 150.0 + 3000.0 * std::exp(-t / 0.25); });
    SweptLowpass(rumble, R, 0.7, [](double) { return 90.0; });
    Sweep sweep(style.fromHz, style.toHz, style.sweepTau);
    Signal out(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / R;
        // The rumble needs the large gain because a 90 Hz low pass leaves little of white noise.
        out[i] = 0.8f * crack[i] + Strike(t, 0.004, 0.9) * sweep.Next(t) + 0.9f * blast[i] + 4.0f * rumble[i];
    }
    Master(out, 2.0f, 0.95f);
    // With rumbleTau 2.0 the rumble's envelope is still near 14 % after four seconds, so the long
    // fade keeps the end from cutting off.
    FadeOut(out, R / 2);
    return out;
}

}  // namespace Synth
