#include "tools/synth/Effects.h"

namespace Synth {

// A tone whose pitch and level waver with the stick-slip of rubber, plus noise around it. Every
// wavering completes a whole number of cycles per loop, so the loop is periodic.
Signal SquealLoop() {
    constexpr double kSeconds = 2.0, kHz = 1150.0;
    constexpr auto kLoop = static_cast<size_t>(kSeconds * kEffectsRate);
    Rng rng(21);
    // Two band passes in a row (each peaks at gain Q = 6): steep skirts keep the noise narrow.
    Svf rasp(kEffectsRate, kHz, 6.0), rasp2(kEffectsRate, kHz, 6.0), rumbleCut(kEffectsRate, 300.0, 0.7);
    auto narrowNoise = [&](float x) { return rasp2.Process(rasp.Process(x).band).band / 36.0f; };
    Signal out(kLoop + kEffectsRate / 4);
    for (size_t i = 0; i < out.size(); ++i) {
        float excitation = 0.0f;
        if (i < kLoop) {
            const double u = static_cast<double>(i) / kLoop;  // 0 … 1 through the loop
            const double phase = kHz * kSeconds * u + 6.0 * std::sin(kTwoPi * 3 * u + 0.3) +
                                 2.5 * std::sin(kTwoPi * 7 * u + 1.1) + 1.0 * std::sin(kTwoPi * 13 * u + 2.0);
            const double level = 0.75 + 0.15 * std::sin(kTwoPi * 5 * u) + 0.1 * std::sin(kTwoPi * 17 * u);
            const float tone = Sine(phase) + 0.35f * Sine(2.0 * phase + 0.5) + 0.12f * Sine(3.0 * phase + 1.3);
            excitation = static_cast<float>(level) * tone + 4.0f * narrowNoise(rng.Noise());
        } else {
            excitation = narrowNoise(0.0f);
        }
        out[i] = rumbleCut.Process(excitation).high;
    }
    FoldLoop(out, kLoop);
    MasterLoop(out, 1.1f, 0.8f);
    return out;
}

}  // namespace Synth
