/*
 * Implements the oscillators, the held-note envelope, the filter and the whole-buffer passes that
 * finish a clip. The oscillators and the envelope keep no state, so callers advance phase and time
 * themselves, while Svf carries its state from sample to sample. The mastering passes saturate
 * first, then remove DC and normalize last, because removing DC shifts the peak.
 */
#include "tools/synth/Dsp.h"

#include <algorithm>

namespace Synth {
namespace {
// The band-limiting correction around a discontinuity at phase 0.
double Blep(double phase, double dt) {
    // Within one sample after the jump the correction runs from -1 to 0, and within one sample
    // before it from 0 to 1. At phase 0 Saw therefore gives -1 + 1 = 0, the middle of its jump.
    if (phase < dt) {
        const double x = phase / dt;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - dt) {
        const double x = (phase - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}
}  // namespace

float Saw(double phase, double dt) { return static_cast<float>(2.0 * phase - 1.0 - Blep(phase, dt)); }

float Pulse(double phase, double dt, double width) {
    // Shifts the phase so that it wraps to 0 where the pulse falls, at `width`; the falling edge
    // then gets the same correction with opposite sign.
    const double shifted = phase + (1.0 - width) - std::floor(phase + (1.0 - width));
    return static_cast<float>((phase < width ? 1.0 : -1.0) + Blep(phase, dt) - Blep(shifted, dt));
}

float Gate(double t, double length, double attack, double release) {
    if (t < 0.0 || t > length + release) return 0.0f;
    if (t < attack) return static_cast<float>(t / attack);
    if (t <= length) return 1.0f;
    return static_cast<float>(1.0 - (t - length) / release);
}

void Svf::Tune(double cutoff, double q) {
    // The tangent below grows without bound towards half the sample rate, so the cutoff stops
    // short of it. The filter's state is left alone, which lets a sweep retune in mid-signal.
    cutoff = std::clamp(cutoff, 10.0, rate_ * 0.45);
    g_ = static_cast<float>(std::tan(kTwoPi / 2.0 * cutoff / rate_));
    k_ = static_cast<float>(1.0 / q);
    a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

Svf::Out Svf::Process(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    // The state must be updated after v1 and v2 are computed, since both need the old values.
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
}

void Echo(Signal& signal, size_t delay, float feedback, float mix) {
    Signal line(signal.size(), 0.0f);
    // Earlier entries of `line` are already complete, so each repeat feeds the next: with mix 0.3
    // and feedback 0.35 they come out at 0.3, 0.105 and so on.
    for (size_t i = delay; i < signal.size(); ++i) line[i] = signal[i - delay] + feedback * line[i - delay];
    for (size_t i = 0; i < signal.size(); ++i) signal[i] += mix * line[i];
}

void FoldLoop(Signal& signal, size_t loopLength) {
    // The modulo lets a tail longer than the loop wrap more than once; with a loop of 100, sample
    // 250 lands on 50. The loop length must not be zero.
    for (size_t i = loopLength; i < signal.size(); ++i) signal[i % loopLength] += signal[i];
    signal.resize(loopLength);
}

namespace {
void Saturate(Signal& signal, float drive) {
    for (float& s : signal) s = std::tanh(drive * s);
}
void Normalize(Signal& signal, float peak) {
    float loudest = 0.0f;
    for (float s : signal) loudest = std::max(loudest, std::abs(s));
    // A silent buffer stays silent instead of being divided by zero.
    if (loudest > 0.0f)
        for (float& s : signal) s *= peak / loudest;
}
}  // namespace

void Master(Signal& signal, float drive, float peak) {
    Saturate(signal, drive);
    // DC blocker (a few hertz): a one-shot starts from silence, so its state starts at rest.
    float previousIn = 0.0f, previousOut = 0.0f;
    for (float& s : signal) {
        previousOut = s - previousIn + 0.999f * previousOut;
        previousIn = s;
        s = previousOut;
    }
    Normalize(signal, peak);
}

void MasterLoop(Signal& signal, float drive, float peak) {
    Saturate(signal, drive);
    // Summed in double because a loop can run to over a million samples, where a float total would
    // lose precision.
    double sum = 0.0;
    for (float s : signal) sum += s;
    const auto mean = static_cast<float>(sum / static_cast<double>(signal.size()));
    for (float& s : signal) s -= mean;
    Normalize(signal, peak);
}

void FadeOut(Signal& signal, size_t length) {
    length = std::min(length, signal.size());
    // Counts back from the end: a length of 4 scales the last samples by 0.75, 0.5, 0.25 and 0.
    for (size_t i = 0; i < length; ++i) signal[signal.size() - 1 - i] *= static_cast<float>(i) / length;
}

}  // namespace Synth
