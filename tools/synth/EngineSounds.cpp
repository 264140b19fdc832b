// The engine: one voice (harmonics of the firing frequency, uneven from stroke to stroke, a puff
// of noise at each firing) through one exhaust, used for the idle loop and the start.
#include <algorithm>
#include <array>

#include "tools/synth/Effects.h"

namespace Synth {
namespace {
constexpr int kHarmonics = 16;

class EngineVoice {
public:
    // The stroke unevenness repeats every `strokes` firings, so a loop of that many is periodic.
    EngineVoice(uint64_t seed, int strokes) : rng_(seed) {
        for (int i = 0; i < strokes; ++i) strokeGain_.push_back(rng_.Range(0.75f, 1.25f));
        for (auto& phase : harmonicPhase_) phase = rng_.Uniform();
    }

    float Next(double firingHz) {
        const double stroke = std::floor(phase_);
        const double within = phase_ - stroke;
        const size_t n = static_cast<size_t>(stroke) % strokeGain_.size();
        const float gain = strokeGain_[n] + (strokeGain_[(n + 1) % strokeGain_.size()] - strokeGain_[n]) *
                                                static_cast<float>(SmoothStep(within));
        const float firing = static_cast<float>(std::pow(0.5 + 0.5 * std::cos(kTwoPi * within), 6.0));
        float tone = 0.0f;
        for (int k = 1; k <= kHarmonics; ++k)
            tone += Sine(k * phase_ + harmonicPhase_[k - 1]) / std::pow(static_cast<float>(k), 0.9f);
        // Half and quarter orders: the lope of cylinders that do not fire quite alike.
        const float lope = 0.35f * Sine(phase_ / 2.0 + 0.1) + 0.2f * Sine(phase_ / 4.0 + 0.6);
        const float puff = rng_.Noise() * (0.5f * firing + 0.03f);
        phase_ += firingHz / kEffectsRate;
        return gain * (tone * (0.6f + 0.4f * firing) + lope) + puff;
    }

private:
    Rng rng_;
    std::vector<float> strokeGain_;
    std::array<float, kHarmonics> harmonicPhase_{};
    double phase_ = 0.0;
};

// Muffler and pipe: a low pass plus a resonance near 160 Hz, without the DC that the uneven
// firing leaves.
class Exhaust {
public:
    float Process(float x) {
        const float y = body_.Process(x).low + 0.6f * boom_.Process(x).band;
        return dc_.Process(y).high;
    }

private:
    Svf body_{kEffectsRate, 1500.0, 0.7};
    Svf boom_{kEffectsRate, 160.0, 2.0};
    Svf dc_{kEffectsRate, 12.0, 0.7};
};

constexpr double kIdleHz = 50.0;
}  // namespace

Signal EngineLoop() {
    constexpr double kSeconds = 2.0;
    constexpr auto kLoop = static_cast<size_t>(kSeconds * kEffectsRate);
    EngineVoice voice(11, static_cast<int>(kIdleHz * kSeconds));
    Exhaust exhaust;
    Signal out(kLoop + kEffectsRate / 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = exhaust.Process(i < kLoop ? voice.Next(kIdleHz) : 0.0f);
    FoldLoop(out, kLoop);
    MasterLoop(out, 1.8f, 0.8f);
    return out;
}

Signal EngineStart() {
    constexpr double kSeconds = 2.8, kCatch = 1.0;
    Rng rng(12);
    EngineVoice voice(13, 97);
    Exhaust exhaust;
    Svf whineFilter(kEffectsRate, 2500.0, 0.8), grindFilter(kEffectsRate, 3000.0, 1.5);
    double motorPhase = 0.0;
    Signal out(static_cast<size_t>(kSeconds * kEffectsRate));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kEffectsRate;
        // The starter labours at every compression, eight times a second.
        const double motorHz = 170.0 + 60.0 * std::min(t / kCatch, 1.0);
        motorPhase += motorHz / kEffectsRate;
        const double labour = std::pow(0.55 + 0.45 * std::cos(kTwoPi * 8.0 * t), 2.0);
        const double starterLevel = 1.0 - SmoothStep((t - kCatch - 0.05) / 0.2);
        const float whine = whineFilter.Process(Saw(motorPhase - std::floor(motorPhase), motorHz / kEffectsRate)).low;
        const float grind = grindFilter.Process(rng.Noise()).band;
        const float starter = static_cast<float>(starterLevel * labour) * (0.35f * whine + 0.08f * grind);
        // Catch: a flare to almost twice idle, then settling.
        const double firingHz = t < kCatch + 0.3 ? 12.0 + 83.0 * SmoothStep((t - kCatch) / 0.3)
                                                 : kIdleHz + 45.0 * std::exp(-(t - kCatch - 0.3) / 0.3);
        const float engine = t < kCatch ? 0.0f : static_cast<float>(SmoothStep((t - kCatch) / 0.12)) * voice.Next(firingHz);
        out[i] = starter + exhaust.Process(engine);
    }
    Master(out, 1.5f, 0.85f);
    FadeOut(out, kEffectsRate * 2 / 5);
    return out;
}

}  // namespace Synth
