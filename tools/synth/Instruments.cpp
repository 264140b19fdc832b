/*
 * Plays single notes by adding them into a shared buffer through Render. Oscillators, filters and
 * phases are created anew for each note, so overlapping notes don't disturb one another; only the
 * generator passed to the snare and hat carries over from call to call. Pitched notes render past
 * their length by exactly the release time given to Gate, and the two numbers must change
 * together.
 */
#include "tools/synth/Instruments.h"

#include <cmath>

namespace Synth {
namespace {
constexpr int R = kMusicRate;
constexpr double kDt = 1.0 / R;

// A band-limited saw at a fixed pitch (`cents` away from it), stepping once per call.
class SawOsc {
public:
    // A cent is 1/1200 of an octave, so 7 cents multiply the pitch by about 1.004. The start phase
    // must lie in [0, 1), as Saw expects.
    SawOsc(double hz, double cents, double startPhase) : dt_(hz * std::pow(2.0, cents / 1200.0) * kDt), phase_(startPhase) {}
    float Next() {
        const float v = Saw(phase_, dt_);
        phase_ += dt_;
        phase_ -= std::floor(phase_);
        return v;
    }

private:
    double dt_, phase_;
};
}  // namespace

void Kick(Signal& out, double at, float gain) {
    double phase = 0.0;
    Render(out, R, at, 0.45, [&](double t) {
        // Falls from 158 Hz towards 48 Hz; the phase is accumulated so that the wave stays
        // continuous while the pitch drops.
        phase += (48.0 + 110.0 * std::exp(-t / 0.04)) * kDt;
        return gain * Strike(t, 0.001, 0.12) * Sine(phase);
    });
}

void Snare(Signal& out, Rng& rng, double at, float gain) {
    Svf body(R, 2000.0, 0.7);
    Render(out, R, at, 0.35, [&](double t) {
        const float tone = 0.6f * Strike(t, 0.001, 0.05) * Sine(190.0 * t);
        // Takes one draw per rendered sample, so adding or moving a hit changes the noise of later
        // hits that share the generator.
        const float rattle = Strike(t, 0.001, 0.12) * body.Process(rng.Noise()).band * 1.6f;
        return gain * (tone + rattle);
    });
}

void Hat(Signal& out, Rng& rng, double at, bool open, float gain) {
    Svf sizzle(R, 7000.0, 0.8);
    // The closed hat's 0.15 s is six time constants, by which point its envelope is down to about
    // 0.25 %.
    const double tau = open ? 0.12 : 0.025;
    Render(out, R, at, open ? 0.5 : 0.15,
           [&](double t) { return gain * Strike(t, 0.0005, tau) * sizzle.Process(rng.Noise()).high; });
}

void Bass(Signal& out, double at, double length, int midi, float gain) {
    const double hz = MidiToHz(midi);
    SawOsc saw(hz, 0.0, 0.0);
    Svf filter(R, 800.0, 1.2);
    int step = 0;
    Render(out, R, at, length + 0.03, [&](double t) {
        // Retuning takes a tangent, so it is done every 32 samples. The first call already
        // retunes, to 1400 Hz, so the constructor's 800 Hz is never heard.
        if (step++ % 32 == 0) filter.Tune(200.0 + 1200.0 * std::exp(-t / 0.08), 1.2);
        const float tone = filter.Process(saw.Next()).low + 0.6f * Sine(hz * t);
        return gain * Gate(t, length, 0.003, 0.03) * tone;
    });
}

void Pad(Signal& out, double at, double length, const std::vector<int>& midi, float gain) {
    for (int note : midi) {
        const double hz = MidiToHz(note);
        // Different start phases keep the three saws from jumping together at the start of the
        // note. The gain applies to each note, so a triad can sum to three times as much.
        SawOsc a(hz, -7.0, 0.0), b(hz, 0.0, 0.33), c(hz, 7.0, 0.66);
        Svf filter(R, 1400.0, 0.7);
        Render(out, R, at, length + 0.4, [&](double t) {
            return gain * Gate(t, length, 0.3, 0.4) * filter.Process((a.Next() + b.Next() + c.Next()) / 3.0f).low;
        });
    }
}

void Pluck(Signal& out, double at, double length, int midi, float gain) {
    const double hz = MidiToHz(midi);
    double phase = 0.0;
    Svf filter(R, 3000.0, 1.0);
    int step = 0;
    Render(out, R, at, length + 0.02, [&](double t) {
        if (step++ % 32 == 0) filter.Tune(600.0 + 3000.0 * std::exp(-t / 0.06), 1.0);
        const float tone = Pulse(phase, hz * kDt, 0.3) + 0.4f;  // a 30 % pulse averages -0.4
        phase += hz * kDt;
        phase -= std::floor(phase);
        // Strike with zero attack starts at 1 without dividing by zero; the 2 ms attack comes from
        // Gate.
        return gain * Gate(t, length, 0.002, 0.02) * Strike(t, 0.0, 0.15) * filter.Process(tone).low;
    });
}

void Lead(Signal& out, double at, double length, int midi, float gain) {
    const double hz = MidiToHz(midi);
    double phase = 0.0;
    Svf filter(R, 2500.0, 0.8);
    Render(out, R, at, length + 0.06, [&](double t) {
        const double vibrato = t > 0.15 ? 0.006 * std::sin(kTwoPi * 5.0 * t) : 0.0;  // about ten cents
        // The varied step goes both to Saw, whose edge correction must match the actual pitch, and
        // into the phase, which stays continuous as the vibrato bends it.
        const double dt = hz * (1.0 + vibrato) * kDt;
        const float tone = Saw(phase, dt);
        phase += dt;
        phase -= std::floor(phase);
        return gain * Gate(t, length, 0.01, 0.06) * filter.Process(tone).low;
    });
}

}  // namespace Synth
