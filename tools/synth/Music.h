#pragma once
// Procedural tracks: a key, a tempo, sections of bars with chord progressions, and step patterns
// for the drums and the bass; arpeggios, pads and a seeded lead motif follow the chords. A track
// is a whole number of bars and loops seamlessly.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/synth/Dsp.h"

namespace Synth {

struct Section {
    int bars;
    int drums;  // 0 none, 1 light, 2 full
    bool bass, pad, arp, lead;
    std::vector<int> chords;  // scale degrees, one a bar, repeating through the section
};

// Patterns are 16 steps a bar. Drums: 'x' hit, 'o' open hat, '.' nothing. Bass: 'r' chord root,
// 'f' its fifth, 'o' its octave, '-' holds the note before, '.' rest.
struct Track {
    std::string file;
    uint64_t seed;
    double bpm;
    int tonic;                 // MIDI note of the key's tonic, in the pad's octave
    std::array<int, 7> scale;  // semitones of the mode
    std::string kickLight, kickFull, snare, hatLight, hatFull, bass;
    int arpNotesPerBar;        // 8 or 16
    std::vector<Section> sections;
};

constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> kPhrygian{0, 1, 3, 5, 7, 8, 10};

// The two menu tracks and the three match tracks.
const std::vector<Track>& Tracks();

// The track at the music rate (kMusicRate), mono.
Signal Compose(const Track& track);
double TrackSeconds(const Track& track);

}  // namespace Synth
