/*
 * Holds the fixed table of tracks that Compose turns into audio; nothing is computed here.
 * Sections in a track play in order, and their drum level and switches decide which parts sound,
 * so a track builds up and thins out without needing new patterns. Sections are 4 or 8 bars long
 * and chord lists have 1, 2 or 4 entries, so each progression ends on a whole repeat.
 */
#include "tools/synth/Music.h"

namespace Synth {

// Menu tracks sit back (light drums, half-time bass, slow arpeggios); match tracks drive
// (four on the floor, running bass, sixteenth arpeggios).
const std::vector<Track>& Tracks() {
    // Built once, on the first call. Entries are positional: the strings are light kick, full
    // kick, snare, light hat, full hat and bass, and a section's four switches are bass, pad, arp
    // and lead. Swapping two of the same type still compiles. Each pattern needs 16 characters,
    // because the bar loops index all of them. The first track has 4 + 8 + 8 + 4 + 4 = 28 bars of
    // 2.5 s at 96 bpm, so it lasts 70 s.
    static const std::vector<Track> tracks{
        {"music_menu_01.wav", 1001, 96.0, 57, kMinor,
         "x.........x.....", "x.......x.x.....", "....x.......x...", "..x...x...x...x.", "x.x.x.x.x.x.x.xo",
         "r-------f---o---", 8,
         {{4, 0, false, true, true, false, {0, 5}},
          {8, 1, true, true, true, false, {0, 5, 2, 6}},
          {8, 2, true, true, true, true, {3, 0, 4, 4}},
          {4, 1, false, true, true, false, {5, 6}},
          {4, 2, true, true, true, true, {0, 5, 2, 6}}}},
        {"music_menu_02.wav", 1002, 104.0, 50, kDorian,
         "x.......x.......", "x.....x...x.....", "....x.......x...", "x...x...x...x...", "x.xxx.x.x.xxx.xo",
         "r---r-f-o---f-r-", 8,
         {{4, 1, false, true, false, false, {0, 3}},
          {8, 1, true, true, true, false, {0, 3, 0, 4}},
          {8, 2, true, true, true, true, {5, 3, 0, 4}},
          {8, 2, true, true, true, true, {0, 3, 6, 4}}}},
        {"music_game_01.wav", 2001, 140.0, 52, kMinor,
         "x.......x.......", "x...x...x...x...", "....x.......x...", "x.x.x.x.x.x.x.x.", "xxoxxxoxxxoxxxox",
         "r.rr.rr.r.ro.rf.", 16,
         {{4, 1, true, false, true, false, {0, 0}},
          {8, 2, true, true, true, false, {0, 5, 3, 6}},
          {8, 2, true, true, true, true, {0, 5, 3, 4}},
          {4, 0, false, true, true, false, {5, 6}},
          {8, 2, true, true, true, true, {0, 5, 3, 6}},
          {4, 2, true, true, true, false, {3, 4}}}},
        {"music_game_02.wav", 2002, 150.0, 48, kMinor,
         "x...x...x...x...", "x...x...x...x.x.", "....x.......x..x", "..x...x...x...x.", "x.xox.xox.xox.xo",
         "r.o.r.o.r.o.f.o.", 16,
         {{4, 1, true, false, false, false, {0}},
          {8, 2, true, true, true, false, {0, 6, 5, 6}},
          {8, 2, true, true, true, true, {5, 6, 0, 0}},
          {4, 1, true, true, false, false, {3, 4}},
          {8, 2, true, true, true, true, {0, 6, 5, 6}},
          {8, 2, true, true, true, true, {5, 6, 0, 4}}}},
        {"music_game_03.wav", 2003, 132.0, 55, kPhrygian,
         "x.......x.......", "x..x..x...x..x..", "....x.......x...", "x.x.x.x.x.x.x.x.", "x.xxx.xox.xxx.xo",
         "r..r..r.r..r.fo.", 16,
         {{4, 1, true, true, false, false, {0, 1}},
          {8, 2, true, true, true, false, {0, 1, 0, 6}},
          {8, 2, true, true, true, true, {5, 1, 0, 0}},
          {4, 0, false, true, true, false, {0, 1}},
          {8, 2, true, true, true, true, {0, 1, 5, 6}},
          {4, 2, true, true, true, true, {0, 1}}}},
    };
    // The reference stays valid until the program's static objects are destroyed, so callers can
    // keep it without copying.
    return tracks;
}

}  // namespace Synth
