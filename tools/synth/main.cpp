// ironhowl-synth GENERATED_DIR: writes every sound clip and music track of the game as 16-bit mono
// WAV where the game looks for it: the cars' own sounds (engine, squeal, crashes, gears,
// detonations) into the "cars" bundle, GENERATED_DIR/bundles/cars/Sounds/<clip>.wav; the interface
// click and the music into the built-in resources, GENERATED_DIR/resources/sounds/<clip>.wav, for
// the audio service that the first scene makes before any bundle is loaded (a track there is held
// once, decoded, rather than also as the bytes of a bundle that stays loaded). Effects at 44.1 kHz,
// music at 22.05 kHz to keep the tracks small. Fixed seeds: the same build writes the same bytes.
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

// Folders under GENERATED_DIR.
constexpr const char* kCars = "bundles/cars/Sounds";
constexpr const char* kResources = "resources/sounds";

struct Entry {
    const char* folder;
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
        {kResources, "click.wav", kEffectsRate, UiClick},
    };
    for (int i = 0; i < 3; ++i) entries.push_back({kCars, Numbered("crash", i), kEffectsRate, [i] { return Crash(i); }});
    for (int i = 0; i < 3; ++i) entries.push_back({kCars, Numbered("boom", i), kEffectsRate, [i] { return Boom(i); }});
    for (int i = 0; i < 2; ++i) entries.push_back({kCars, Numbered("gear", i), kEffectsRate, [i] { return GearChange(i); }});
    for (const Track& track : Tracks())
        entries.push_back({kResources, track.file, kMusicRate, [&track] { return Compose(track); }});
    return entries;
}

// A clip that moved to another folder, or left the game, must not stay behind in an old one: every
// bundle's Sounds folder and the resources' sounds are swept, and a folder left empty goes too
// (the click and the music once went into the "extentions" bundle).
void RemoveStale(const std::filesystem::path& root, const std::vector<Entry>& entries) {
    namespace fs = std::filesystem;
    std::set<fs::path> kept;
    for (const Entry& entry : entries) kept.insert(root / entry.folder / entry.file);
    std::vector<fs::path> folders{root / kResources};
    std::error_code ec;
    for (const auto& bundle : fs::directory_iterator(root / "bundles", ec)) folders.push_back(bundle.path() / "Sounds");
    for (const auto& folder : folders) {
        std::vector<fs::path> stale;
        for (const auto& file : fs::directory_iterator(folder, ec))
            if (file.path().extension() == ".wav" && !kept.count(file.path())) stale.push_back(file.path());
        for (const auto& file : stale) fs::remove(file, ec);
        if (!stale.empty() && fs::is_empty(folder, ec) && fs::remove(folder, ec)) fs::remove(folder.parent_path(), ec);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s GENERATED_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::vector<Entry> entries = Catalog();
    RemoveStale(root, entries);
    for (const Entry& entry : entries) {
        const std::filesystem::path dir = root / entry.folder;
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const Synth::Signal samples = entry.make();
        if (!Synth::WriteWav(dir / entry.file, samples, entry.rate)) {
            std::fprintf(stderr, "ironhowl-synth: could not write %s\n", (dir / entry.file).c_str());
            return 1;
        }
        const double seconds = static_cast<double>(samples.size()) / entry.rate;
        std::printf("%-20s %-20s %7.2f s  %d Hz\n", entry.folder, entry.file.c_str(), seconds, entry.rate);
    }
    return 0;
}
