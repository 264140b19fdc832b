/*
 * Turns a track description into one seamless loop of samples. Compose walks the sections bar by
 * bar, picks a chord for the bar and lets the helpers add notes into separate drum, bass, pad and
 * melody buffers, which run past the loop to catch the tails. Only the melody gets the echo; then
 * the buffers are summed, folded to loop length and mastered, in that order.
 */
#include <cmath>

#include "tools/synth/Instruments.h"
#include "tools/synth/Music.h"

namespace Synth {
namespace {
constexpr int R = kMusicRate;
constexpr int kSteps = 16;
constexpr double kRingOutSeconds = 4.0;  // longest release plus the echo's decay

// A triad on a degree of the track's scale, and its root an octave up.
std::array<int, 4> Chord(const Track& track, int degree) {
    // Degrees past 6 wrap into the next octave, and a negative one would index before the scale.
    // With tonic 57 in kMinor, degree 6 gives 67, 71, 74 and 79: its third is degree 8, which is
    // scale[1] plus 12.
    auto note = [&](int d) { return track.tonic + track.scale[d % 7] + 12 * (d / 7); };
    return {note(degree), note(degree + 2), note(degree + 4), note(degree) + 12};
}

// Two bars of lead rhythm; each note names one of the chord's four tones, so the tune follows
// the harmony wherever the motif is played.
struct MotifNote {
    int step, length, tone;
};
std::vector<MotifNote> Motif(Rng& rng) {
    std::vector<MotifNote> notes;
    for (int step = 0; step < 2 * kSteps; step += 2)
        if (rng.Uniform() < (step % 4 == 0 ? 0.6f : 0.35f)) notes.push_back({step, 0, rng.Below(4)});
    for (size_t i = 0; i < notes.size(); ++i) {
        const int next = i + 1 < notes.size() ? notes[i + 1].step : 2 * kSteps;
        // A note lasts until the next one starts, but at most 6 steps: starts at 0, 4 and 14 give
        // lengths 4, 6 and 6.
        notes[i].length = std::min(next - notes[i].step, 6);
    }
    return notes;
}

void DrumBar(Signal& out, Rng& rng, const Track& track, int level, bool fill, double at, double step) {
    const bool full = level == 2;
    const std::string& kick = full ? track.kickFull : track.kickLight;
    const std::string& hats = full ? track.hatFull : track.hatLight;
    for (int i = 0; i < kSteps; ++i) {
        const double when = at + i * step;
        if (kick[i] == 'x') Kick(out, when, 0.9f);
        // The fill replaces the snare pattern on the last four steps, rising through gains 0.25,
        // 0.31, 0.37 and 0.43.
        if (full && fill && i >= 12) Snare(out, rng, when, 0.25f + 0.06f * (i - 12));  // into the next section
        else if (track.snare[i] == 'x') Snare(out, rng, when, full ? 0.45f : 0.25f);
        if (hats[i] != '.') Hat(out, rng, when, hats[i] == 'o', i % 4 == 0 ? 0.16f : 0.11f);
    }
}

void BassBar(Signal& out, const std::string& pattern, int root, double at, double step) {
    for (int i = 0; i < kSteps; ++i) {
        const char c = pattern[i];
        if (c != 'r' && c != 'f' && c != 'o') continue;
        // Counts the '-' steps that follow, stopping at the bar's end, so a bass note is not tied
        // into the next bar. "r-------f---o---" gives notes of 8, 4 and 4 steps.
        int held = 1;
        while (i + held < kSteps && pattern[i + held] == '-') ++held;
        Bass(out, at + i * step, held * step * 0.9, root + (c == 'f' ? 7 : c == 'o' ? 12 : 0), 0.4f);
    }
}

void ArpBar(Signal& out, const std::array<int, 4>& chord, int notes, double at, double bar) {
    // Up and back down without repeating either end; eight notes play 0 1 2 3 2 1 0 1, and the
    // next bar starts again at 0.
    constexpr int kOrder[] = {0, 1, 2, 3, 2, 1};
    const double length = bar / notes;
    for (int k = 0; k < notes; ++k) Pluck(out, at + k * length, length * 0.8, chord[kOrder[k % 6]] + 12, 0.12f);
}

void LeadBar(Signal& out, const std::vector<MotifNote>& motif, int half, const std::array<int, 4>& chord, double at,
             double step) {
    for (const MotifNote& n : motif)
        if (n.step / kSteps == half)
            Lead(out, at + (n.step % kSteps) * step, n.length * step * 0.9, chord[n.tone] + 12, 0.16f);
}
}  // namespace

double TrackSeconds(const Track& track) {
    int bars = 0;
    for (const Section& s : track.sections) bars += s.bars;
    return bars * kSteps * (15.0 / track.bpm);
}

Signal Compose(const Track& track) {
    Rng rng(track.seed);
    const double step = 15.0 / track.bpm;  // a sixteenth note
    const double bar = kSteps * step;
    const auto loop = static_cast<size_t>(std::lround(TrackSeconds(track) * R));
    const size_t size = loop + static_cast<size_t>(kRingOutSeconds * R);
    Signal drums(size), bass(size), pads(size), melody(size);
    // Drawn before the drums use the same generator, so editing drum patterns leaves the tune as
    // it was.
    const auto motif = Motif(rng);

    int barIndex = 0;
    for (const Section& section : track.sections) {
        for (int b = 0; b < section.bars; ++b, ++barIndex) {
            // Multiplied out from the bar number rather than summed, so rounding errors don't
            // build up over the track.
            const double at = barIndex * bar;
            // The chord list must not be empty, as its size is the divisor.
            const auto chord = Chord(track, section.chords[b % section.chords.size()]);
            if (section.drums) DrumBar(drums, rng, track, section.drums, b == section.bars - 1, at, step);
            if (section.bass) BassBar(bass, track.bass, chord[0] - 24, at, step);
            if (section.pad) Pad(pads, at, bar, {chord[0], chord[1], chord[2]}, 0.12f);
            if (section.arp) ArpBar(melody, chord, track.arpNotesPerBar, at, bar);
            if (section.lead) LeadBar(melody, motif, b % 2, chord, at, step);
        }
    }
    // Three sixteenths of delay keep the repeats on the step grid. This has to run before
    // FoldLoop, so that echoes past the loop's end wrap round to its start.
    Echo(melody, static_cast<size_t>(std::lround(3 * step * R)), 0.35f, 0.3f);
    Signal out(size);
    for (size_t i = 0; i < size; ++i) out[i] = drums[i] + bass[i] + pads[i] + melody[i];
    FoldLoop(out, loop);
    MasterLoop(out, 1.2f, 0.9f);
    return out;
}

}  // namespace Synth
