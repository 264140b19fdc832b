// The mix as OpenAL Soft renders it, captured through its wave backend: sound where there should
// be, silence where there should not, and left and right the right way round.
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "AudioTestSupport.h"
#include "engine/audio/ClipDecoders.h"
#include "engine/runtime/Transform.h"

namespace Engine::Testing {
namespace {

enum class Heard { Nothing, Both, Left, Right };

// One scene to render and the balance expected from it. The name also becomes the test's name and
// part of its directory, so it must stay free of spaces and punctuation.
struct CaptureCase {
    const char* name;
    int voiceLimit;
    // Called once the runtime and the audio system exist, since it creates game objects in them.
    std::function<void()> setUp;
    Heard heard;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const CaptureCase& c, std::ostream* out) { *out << c.name; }

AudioSource* Speaker(Vector3 position, float volume = 1.0f, int priority = 128) {
    GameObject* go = GameObject::Create("speaker");
    go->transform()->SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = ToneClip(1.0f);
    source->loop = true;
    source->spatialBlend = 1.0f;
    source->minDistance = 10.0f;  // full volume at the distances used here: only the panning differs
    source->volume = volume;
    source->priority = priority;
    source->Play();
    return source;
}

void Listener(float yaw) {
    GameObject* go = GameObject::Create("camera");
    go->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
    go->AddComponent<AudioListener>();
}

// Runs about half a second of real frames with the capture device and returns what it wrote.
std::optional<PcmData> Capture(const CaptureCase& c, const std::filesystem::path& wavPath) {
    {
        // The inner scope destroys the audio system and the runtime before the file is read; until
        // the device closes, the WAV's sizes may not be final.
        Runtime runtime(RuntimeOptions{false});
        auto audio = AudioSystem::Install(runtime, {AudioMode::CaptureWave, wavPath, c.voiceLimit});
        // Install can end up in another mode than the one asked for; the empty result lets the
        // test report that.
        if (audio->mode() != AudioMode::CaptureWave) return std::nullopt;
        c.setUp();
        // Measured in real time, because the capture device renders at its own pace and not per
        // frame.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
        while (std::chrono::steady_clock::now() < until) {
            runtime.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    std::ifstream in(wavPath, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    DecodeResult r = DecodeWav(bytes);
    // EXPECT and not ASSERT, which would return void from a function that returns a value.
    EXPECT_TRUE(r.pcm) << r.error;
    return r.pcm;
}

class CapturedMix : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(CapturedMix, HoldsWhatPlayed) {
    const CaptureCase& c = GetParam();
    const auto pcm = Capture(c, TestDir(c.name) / "mix.wav");
    ASSERT_TRUE(pcm) << "OpenAL Soft's wave backend did not open (see the log)";
    ASSERT_EQ(pcm->channels, 2);
    // Samples are counted across both channels: 2 * 44100 / 5 = 17640 values are 8820 stereo
    // frames, or 0.2 s at 44.1 kHz.
    ASSERT_GT(pcm->samples.size(), 2u * 44100 / 5) << "less than 0.2 s captured";
    const double left = Rms(*pcm, 0), right = Rms(*pcm, 1);
    SCOPED_TRACE("rms left " + std::to_string(left) + ", right " + std::to_string(right));
    // ToneClip peaks at 12000 of 32768, an RMS of about 0.26. At volume 0.3 that is still about
    // 0.08 before panning, well above kHeard.
    constexpr double kSilence = 1e-4, kHeard = 0.02;
    switch (c.heard) {
        case Heard::Nothing: EXPECT_LT(std::max(left, right), kSilence); break;
        case Heard::Both: EXPECT_GT(std::min(left, right), kHeard); EXPECT_NEAR(left / right, 1.0, 0.05); break;
        // Panning leaves some sound in the far channel, so the test asks for a factor of two and
        // not for silence there.
        case Heard::Left: EXPECT_GT(left, kHeard); EXPECT_GT(left, 2.0 * right); break;
        case Heard::Right: EXPECT_GT(right, kHeard); EXPECT_GT(right, 2.0 * left); break;
    }
}

// The two cases with a voice limit of 1 make speakers compete. Priority 0 beats 200 even at volume
// 0.3, so a lower number wins; at equal priority the louder one does. A listener turned by 180
// degrees has +x on its left.
INSTANTIATE_TEST_SUITE_P(Audio, CapturedMix, ::testing::Values(
    CaptureCase{"NothingPlays", 32, [] { Listener(0); }, Heard::Nothing},
    CaptureCase{"TwoDimensionalIsCentred", 32, [] { Speaker({5, 0, 0})->spatialBlend = 0.0f; }, Heard::Both},
    CaptureCase{"RightIsRight", 32, [] { Listener(0); Speaker({5, 0, 0}); }, Heard::Right},
    CaptureCase{"TurnedListenerHearsItOnTheLeft", 32, [] { Listener(180); Speaker({5, 0, 0}); }, Heard::Left},
    CaptureCase{"MasterVolumeZero", 32, [] { Speaker({5, 0, 0}); AudioListener::SetVolume(0.0f); }, Heard::Nothing},
    CaptureCase{"ListenerPaused", 32, [] { Speaker({5, 0, 0}); AudioListener::SetPause(true); }, Heard::Nothing},
    CaptureCase{"PriorityKeepsTheOnlyVoice", 1,
                [] { Speaker({-5, 0, 0}, 0.3f, 0); Speaker({5, 0, 0}, 1.0f, 200); }, Heard::Left},
    CaptureCase{"LouderKeepsTheOnlyVoice", 1, [] { Speaker({-5, 0, 0}, 0.3f); Speaker({5, 0, 0}, 1.0f); }, Heard::Right}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine::Testing
