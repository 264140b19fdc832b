#pragma once
// The few DSP pieces the clips are made of: a seeded random source, oscillators, envelopes,
// filters and buffer helpers. Everything is deterministic: same seed, same samples.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Synth {

constexpr double kTwoPi = 6.283185307179586;

using Signal = std::vector<float>;

// xorshift64*: small, fast, and the same sequence on every platform.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    float Uniform() { return static_cast<float>(Next() >> 40) / static_cast<float>(1 << 24); }  // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    float Noise() { return Range(-1.0f, 1.0f); }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

private:
    uint64_t state_;
};

// Band-limited (PolyBLEP) saw and pulse, on a phase in cycles [0, 1) advancing `dt` per sample.
float Saw(double phase, double dt);
float Pulse(double phase, double dt, double width);
inline float Sine(double phase) { return static_cast<float>(std::sin(kTwoPi * phase)); }

// Linear attack, then exponential decay with time constant `tau` (seconds).
inline float Strike(double t, double attack, double tau) {
    if (t < 0.0) return 0.0f;
    return static_cast<float>(t < attack ? t / attack : std::exp(-(t - attack) / tau));
}
// Linear attack, hold, linear release: a held note of `length` seconds.
float Gate(double t, double length, double attack, double release);

// 0 → 0, 1 → 1 with a gentle start and finish; clamped outside.
inline double SmoothStep(double x) {
    x = x < 0.0 ? 0.0 : x > 1.0 ? 1.0 : x;
    return x * x * (3.0 - 2.0 * x);
}

inline double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Topology-preserving state-variable filter: low, band and high pass from one state.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    Svf(double rate, double cutoff, double q) : rate_(rate) { Tune(cutoff, q); }
    void Tune(double cutoff, double q);
    Out Process(float x);

private:
    double rate_;
    float g_ = 0, k_ = 0, a1_ = 0, a2_ = 0, a3_ = 0;
    float ic1_ = 0, ic2_ = 0;
};

// Adds `sample(t)` (t in seconds from `at`) into `out` for `length` seconds, within its bounds.
template <class F>
void Render(Signal& out, int rate, double at, double length, F&& sample) {
    const auto start = static_cast<size_t>(std::lround(at * rate));
    const auto count = static_cast<size_t>(length * rate);
    for (size_t i = 0; i < count && start + i < out.size(); ++i) out[start + i] += sample(static_cast<double>(i) / rate);
}

// A low pass whose cutoff follows `cutoffAt(t)` (retuned every 32 samples).
template <class F>
void SweptLowpass(Signal& signal, int rate, double q, F&& cutoffAt) {
    Svf filter(rate, cutoffAt(0.0), q);
    for (size_t i = 0; i < signal.size(); ++i) {
        if (i % 32 == 0) filter.Tune(cutoffAt(static_cast<double>(i) / rate), q);
        signal[i] = filter.Process(signal[i]).low;
    }
}

// A feedback echo: LTI, so a looped buffer folded afterwards still joins seamlessly.
void Echo(Signal& signal, size_t delay, float feedback, float mix);

// Makes a buffer that holds one loop (its first `loopLength` samples) plus the ring-out of what
// was played in it seamlessly loopable: the ring-out is added onto the start, as it would sound
// when the loop repeats, and the buffer cut to the loop.
void FoldLoop(Signal& signal, size_t loopLength);
// Soft saturation, no DC, and scaling so the loudest sample is `peak`: for one-shots.
void Master(Signal& signal, float drive, float peak);
// The same for a loop, also taking out its DC offset (exactly: a loop's mean is its DC, and
// subtracting it keeps the loop seamless).
void MasterLoop(Signal& signal, float drive, float peak);
void FadeOut(Signal& signal, size_t length);

}  // namespace Synth
