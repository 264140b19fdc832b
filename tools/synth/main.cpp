// ironhowl-synth OUTDIR: writes every sound clip and music track of the game as 16-bit mono WAV
// (effects at 44.1 kHz, music at 22.05 kHz to keep the tracks small). Fixed seeds: the same
// build writes the same bytes.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/synth/Effects.h"
#include "tools/synth/Instruments.h"
#include "tools/synth/Music.h"
#include "tools/synth/WavWriter.h"

namespace {

struct Entry {
    std::string file;
    int rate;
    std::function<Synth::Signal()> make;
};

// "crash_01.wav" for the first crash.
std::string Numbered(const char* stem, int index) {
    const std::string number = std::to_string(index + 1);
    return std::string(stem) + (number.size() < 2 ? "_0" : "_") + number + ".wav";
}

std::vector<Entry> Catalog() {
    using namespace Synth;
    std::vector<Entry> entries{
        {"engine_loop.wav", kEffectsRate, EngineLoop},
        {"engine_start.wav", kEffectsRate, EngineStart},
        {"squeal_loop.wav", kEffectsRate, SquealLoop},
        {"click.wav", kEffectsRate, UiClick},
    };
    for (int i = 0; i < 3; ++i) entries.push_back({Numbered("crash", i), kEffectsRate, [i] { return Crash(i); }});
    for (int i = 0; i < 3; ++i) entries.push_back({Numbered("boom", i), kEffectsRate, [i] { return Boom(i); }});
    for (int i = 0; i < 2; ++i) entries.push_back({Numbered("gear", i), kEffectsRate, [i] { return GearChange(i); }});
    for (const Track& track : Tracks()) entries.push_back({track.file, kMusicRate, [&track] { return Compose(track); }});
    return entries;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    for (const Entry& entry : Catalog()) {
        const Synth::Signal samples = entry.make();
        if (!Synth::WriteWav(outDir / entry.file, samples, entry.rate)) {
            std::fprintf(stderr, "ironhowl-synth: could not write %s\n", (outDir / entry.file).c_str());
            return 1;
        }
        const double seconds = static_cast<double>(samples.size()) / entry.rate;
        std::printf("%-20s %7.2f s  %d Hz\n", entry.file.c_str(), seconds, entry.rate);
    }
    return 0;
}
