#pragma once
// The band, at the music rate: each call adds one note into a buffer at `at` seconds. Every
// note starts from silence (a short attack), so nothing clicks, not even at the loop point.
#include <vector>

#include "tools/synth/Dsp.h"

namespace Synth {

constexpr int kMusicRate = 22050;

void Kick(Signal& out, double at, float gain);
void Snare(Signal& out, Rng& rng, double at, float gain);
void Hat(Signal& out, Rng& rng, double at, bool open, float gain);
// Saw and sub sine through a plucked low pass.
void Bass(Signal& out, double at, double length, int midi, float gain);
// Detuned saws, slow to swell: one chord.
void Pad(Signal& out, double at, double length, const std::vector<int>& midi, float gain);
// A short square-wave pluck, for arpeggios.
void Pluck(Signal& out, double at, double length, int midi, float gain);
// A singing saw with delayed vibrato.
void Lead(Signal& out, double at, double length, int midi, float gain);

}  // namespace Synth
