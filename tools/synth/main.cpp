// ironhowl-synth BUNDLES_DIR: writes every sound clip and music track of the game as 16-bit mono
// WAV into the bundle that uses it, BUNDLES_DIR/<bundle>/Sounds/<clip>.wav: the cars' own sounds
// (engine, squeal, crashes, gears, detonations) into "cars", the interface click and the music
// into "extentions". Effects at 44.1 kHz, music at 22.05 kHz to keep the tracks small. Fixed
// seeds: the same build writes the same bytes.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tools/synth/Effects.h"
#include "tools/synth/Instruments.h"
#include "tools/synth/Music.h"
#include "tools/synth/WavWriter.h"

namespace {

constexpr const char* kCars = "cars";
constexpr const char* kExtentions = "extentions";

struct Entry {
    const char* bundle;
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
        {kCars, "engine_loop.wav", kEffectsRate, EngineLoop},
        {kCars, "engine_start.wav", kEffectsRate, EngineStart},
        {kCars, "squeal_loop.wav", kEffectsRate, SquealLoop},
        {kExtentions, "click.wav", kEffectsRate, UiClick},
    };
    for (int i = 0; i < 3; ++i) entries.push_back({kCars, Numbered("crash", i), kEffectsRate, [i] { return Crash(i); }});
    for (int i = 0; i < 3; ++i) entries.push_back({kCars, Numbered("boom", i), kEffectsRate, [i] { return Boom(i); }});
    for (int i = 0; i < 2; ++i) entries.push_back({kCars, Numbered("gear", i), kEffectsRate, [i] { return GearChange(i); }});
    for (const Track& track : Tracks())
        entries.push_back({kExtentions, track.file, kMusicRate, [&track] { return Compose(track); }});
    return entries;
}

// A clip that moved to another bundle, or left the game, must not stay behind in an old one.
void RemoveStale(const std::filesystem::path& bundles, const std::vector<Entry>& entries) {
    std::set<std::filesystem::path> kept;
    for (const Entry& entry : entries) kept.insert(bundles / entry.bundle / "Sounds" / entry.file);
    for (const char* bundle : {kCars, kExtentions}) {
        std::error_code ec;
        for (const auto& file : std::filesystem::directory_iterator(bundles / bundle / "Sounds", ec))
            if (file.path().extension() == ".wav" && !kept.count(file.path())) std::filesystem::remove(file.path(), ec);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s BUNDLES_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path bundles = argv[1];
    const std::vector<Entry> entries = Catalog();
    RemoveStale(bundles, entries);
    for (const Entry& entry : entries) {
        const std::filesystem::path dir = bundles / entry.bundle / "Sounds";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const Synth::Signal samples = entry.make();
        if (!Synth::WriteWav(dir / entry.file, samples, entry.rate)) {
            std::fprintf(stderr, "ironhowl-synth: could not write %s\n", (dir / entry.file).c_str());
            return 1;
        }
        const double seconds = static_cast<double>(samples.size()) / entry.rate;
        std::printf("%-10s %-20s %7.2f s  %d Hz\n", entry.bundle, entry.file.c_str(), seconds, entry.rate);
    }
    return 0;
}
