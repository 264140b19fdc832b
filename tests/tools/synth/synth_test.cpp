/*
 * Checks the generated sound files against a fixed table of clips. Every table row becomes one
 * parameterised test that decodes its file and measures format, length, loudness and edges. Two
 * further tests find the engine loop's strongest frequency, and run the synthesizer again to
 * compare its output byte by byte with the files already generated. The generated folder and the
 * synthesizer's path come from the macros IRONHOWL_GENERATED_DIR and IRONHOWL_SYNTH, which the
 * build has to define.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/ClipDecoders.h"

namespace {

using Engine::PcmData;
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

constexpr const char* kCars = "bundles/cars/Sounds";
constexpr const char* kResources = "resources/sounds";

struct ExpectedClip {
    const char* folder;  // under the generated folder
    const char* file;
    int rate;
    // Both bounds are inclusive.
    double minSeconds, maxSeconds;
    // Chooses the edge check: a smooth jump from last to first sample, or near silence at both
    // ends.
    bool loops;
};

// What the game's content expects to find: the cars' sounds in their bundle, the click and the
// music in the built-in resources.
const ExpectedClip kClips[] = {
    {kCars, "engine_loop.wav", 44100, 1.0, 4.0, true},
    {kCars, "squeal_loop.wav", 44100, 1.0, 4.0, true},
    {kCars, "engine_start.wav", 44100, 1.5, 4.0, false},
    {kCars, "crash_01.wav", 44100, 0.5, 3.0, false},
    {kCars, "crash_02.wav", 44100, 0.5, 3.0, false},
    {kCars, "crash_03.wav", 44100, 0.5, 3.0, false},
    {kCars, "boom_01.wav", 44100, 2.0, 6.0, false},
    {kCars, "boom_02.wav", 44100, 2.0, 6.0, false},
    {kCars, "boom_03.wav", 44100, 2.0, 6.0, false},
    {kCars, "gear_01.wav", 44100, 0.1, 0.6, false},
    {kCars, "gear_02.wav", 44100, 0.1, 0.6, false},
    {kResources, "click.wav", 44100, 0.02, 0.2, false},
    {kResources, "music_menu_01.wav", 22050, 60.0, 150.0, true},
    {kResources, "music_menu_02.wav", 22050, 60.0, 150.0, true},
    {kResources, "music_game_01.wav", 22050, 60.0, 150.0, true},
    {kResources, "music_game_02.wav", 22050, 60.0, 150.0, true},
    {kResources, "music_game_03.wav", 22050, 60.0, 150.0, true},
};

fs::path ClipPath(const fs::path& generated, const ExpectedClip& clip) { return generated / clip.folder / clip.file; }

// A decoding error is recorded as a non-fatal failure and an empty PcmData comes back, so callers
// must assert that samples is not empty before they use it.
PcmData Load(const ExpectedClip& clip) {
    const auto result = Engine::DecodeWav(ReadFile(ClipPath(IRONHOWL_GENERATED_DIR, clip)));
    EXPECT_TRUE(result.pcm) << clip.file << ": " << result.error;
    return result.pcm.value_or(PcmData{});
}

// Loudness as a fraction of 16-bit full scale: a steady level of 3277 gives about 0.1. Summing in
// double keeps the squares from overflowing.
double Rms(const std::vector<int16_t>& s) {
    double sum = 0.0;
    for (int16_t v : s) sum += double(v) * v;
    return s.empty() ? 0.0 : std::sqrt(sum / s.size()) / 32768.0;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ExpectedClip.
void PrintTo(const ExpectedClip& clip, std::ostream* out) { *out << clip.file; }

class GeneratedClip : public ::testing::TestWithParam<ExpectedClip> {};

TEST_P(GeneratedClip, IsWhatTheGameExpects) {
    const ExpectedClip& expected = GetParam();
    const PcmData pcm = Load(expected);
    ASSERT_FALSE(pcm.samples.empty());
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_EQ(pcm.frequency, expected.rate);
    // Samples equal frames only because the clip is mono: 88200 samples at 44100 Hz are 2 seconds.
    const double seconds = double(pcm.samples.size()) / pcm.frequency;
    EXPECT_GE(seconds, expected.minSeconds);
    EXPECT_LE(seconds, expected.maxSeconds);
    EXPECT_GT(Rms(pcm.samples), 0.01) << "silent";
    const auto [lo, hi] = std::minmax_element(pcm.samples.begin(), pcm.samples.end());
    EXPECT_LT(std::max(-int(*lo), int(*hi)), 32700) << "clipped";

    const int first = pcm.samples.front(), last = pcm.samples.back();
    if (expected.loops) {
        // Across the loop point the wave moves no more than it does within the clip.
        std::vector<int> steps;
        for (size_t i = 1; i < pcm.samples.size(); ++i) steps.push_back(std::abs(pcm.samples[i] - pcm.samples[i - 1]));
        // Puts the 99th-percentile step at its sorted place without a full sort; of 44099 steps
        // that is index 43658. Using the percentile, not the maximum, keeps a few sharp jumps from
        // loosening the limit.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        EXPECT_LE(std::abs(last - first), steps[steps.size() * 99 / 100]) << "first " << first << ", last " << last;
    } else {
        // 330 is about 1% of full scale.
        EXPECT_LT(std::abs(first), 330) << "starts with a click";
        EXPECT_LT(std::abs(last), 330) << "ends with a click";
    }
}

// Turns "engine_loop.wav" into "engineloop", as test names may not hold dots and should avoid
// underscores. The results must stay unique within the table.
INSTANTIATE_TEST_SUITE_P(Sounds, GeneratedClip, ::testing::ValuesIn(kClips), [](const auto& info) {
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    std::erase(name, '_');
    return name;
});

// The engine loop is pitched by the game, so its firing frequency must be the strongest line.
TEST(Sounds, EngineLoopFiresAtFiftyHertz) {
    // Relies on the engine loop being the first row of the table.
    const PcmData pcm = Load(kClips[0]);  // engine_loop.wav
    ASSERT_FALSE(pcm.samples.empty());
    auto power = [&](double hz) {  // Goertzel
        const double w = 2.0 * 3.14159265358979 * hz / pcm.frequency, c = 2.0 * std::cos(w);
        double s1 = 0.0, s2 = 0.0;
        for (int16_t v : pcm.samples) {
            const double s0 = v + c * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        return s1 * s1 + s2 * s2 - c * s1 * s2;
    };
    double bestHz = 0.0, best = 0.0;
    // Steps of 0.5 are exact in binary, so 400 Hz itself is still probed.
    for (double hz = 20.0; hz <= 400.0; hz += 0.5)
        if (double p = power(hz); p > best) best = p, bestHz = hz;
    EXPECT_NEAR(bestHz, 50.0, 0.5);
}

TEST(Sounds, SynthesizerWritesTheSameBytesEveryRun) {
    const char* tmp = std::getenv("IRONHOWL_TEST_TMP");
    // The process id keeps parallel runs in separate folders.
    const fs::path out = fs::path(tmp ? tmp : fs::temp_directory_path().string()) / ("synth-" + std::to_string(getpid()));
    // Ids get reused, and leftovers from an earlier run would upset the file count below.
    fs::remove_all(out);
    // Where an older build put the music: left there, it would be baked a second time.
    const fs::path stale = out / "bundles/extentions/Sounds/music_menu_01.wav";
    fs::create_directories(stale.parent_path());
    std::ofstream(stale) << "RIFF";
    const std::string command = std::string("\"") + IRONHOWL_SYNTH + "\" \"" + out.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const ExpectedClip& clip : kClips) {
        SCOPED_TRACE(clip.file);
        // Compared inside EXPECT_TRUE so that a mismatch does not print whole files; the trace
        // above names the clip.
        EXPECT_TRUE(ReadFile(ClipPath(IRONHOWL_GENERATED_DIR, clip)) == ReadFile(ClipPath(out, clip)));
    }
    size_t written = 0;
    // Adds 1 for a regular file and 0 for a folder.
    for (const auto& entry : fs::recursive_directory_iterator(out)) written += entry.is_regular_file();
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_EQ(written, std::size(kClips)) << "and nothing else";
    fs::remove_all(out);
}

}  // namespace
