// The engine sound as OpenAL Soft mixes it, captured through its wave backend: the test scene's
// car idles, then accelerates from rest under full throttle, and the captured mix shows the
// engine getting louder and higher. The wave backend mixes in real time, so this test runs on the
// real clock (about five seconds); the mix is kept as artefacts/sounds/engine_accelerating.wav.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipDecoders.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/World.h"
#include "tests/game/vehicle/TemplateFixture.h"

namespace Quarlow::Projects::Ironhowl::Vehicle::Testing {
namespace {

using Clock = std::chrono::steady_clock;

// One stretch of the capture, seconds after the sound device opened. The accelerating stretch
// ends before the first gear change, which cuts the throttle for a moment.
struct Window {
    double from, to;
};
constexpr Window kIdle{1.0, 1.6};
constexpr double kThrottleAt = 1.7;
constexpr Window kAccelerating{2.5, 3.2};

// The engine in a stretch of the mix (left and right summed): its level (RMS) and its firing
// frequency, the strongest line between 40 and 105 Hz (the loop fires at 50 Hz, pitched 1 … 2).
struct EngineSound {
    double rms = 0.0, hz = 0.0;
};

EngineSound Measure(const Engine::PcmData& pcm, const Window& window) {
    const size_t first = static_cast<size_t>(window.from * pcm.frequency), last = static_cast<size_t>(window.to * pcm.frequency);
    std::vector<double> mono;
    for (size_t frame = first; frame < last && (frame + 1) * pcm.channels <= pcm.samples.size(); ++frame) {
        double sum = 0.0;
        for (int c = 0; c < pcm.channels; ++c) sum += pcm.samples[frame * pcm.channels + c];
        mono.push_back(sum / 32768.0);
    }
    EngineSound sound;
    for (double v : mono) sound.rms += v * v;
    sound.rms = mono.empty() ? 0.0 : std::sqrt(sound.rms / mono.size());
    double strongest = 0.0;
    for (double hz = 40.0; hz <= 105.0; hz += 0.5) {  // Goertzel
        const double w = 2.0 * 3.14159265358979 * hz / pcm.frequency, c = 2.0 * std::cos(w);
        double s1 = 0.0, s2 = 0.0;
        for (double v : mono) {
            const double s0 = v + c * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        if (const double power = s1 * s1 + s2 * s2 - c * s1 * s2; power > strongest) strongest = power, sound.hz = hz;
    }
    return sound;
}

class EngineCaptureTest : public ::testing::Test {
protected:
    void TearDown() override { Finish(); }
    // Ends the drive: the cars go while the audio system still runs, then the device completes
    // its file.
    void Finish() {
        runtime_.reset();
        audio_.reset();
        physics_.reset();
    }
    // Runs real frames until `at` seconds after the device opened (the wave backend keeps time).
    void RunUntil(double at) {
        while (std::chrono::duration<double>(Clock::now() - opened_).count() < at) {
            runtime_->RunFrame();
            std::this_thread::yield();
        }
    }

    std::unique_ptr<Engine::Runtime> runtime_ = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{.virtualClock = false});
    std::unique_ptr<Engine::PhysicsWorld> physics_;
    Engine::InputSystem input_;
    std::unique_ptr<Engine::AudioSystem> audio_;
    Clock::time_point opened_;
};

TEST_F(EngineCaptureTest, AcceleratingFromRestTheEngineGetsLouderAndHigher) {
    const auto wav = std::filesystem::path(IRONHOWL_SOUND_ARTEFACTS) / "engine_accelerating.wav";
    std::filesystem::remove(wav);
    UseBakedContent();
    for (const char* key : kDriveBundles) ASSERT_TRUE(Quarlow::Utils::AssetBundles::LoadBundle(key)) << key;
    physics_ = Engine::PhysicsWorld::Install(*runtime_);
    runtime_->AddSystem(&input_);
    audio_ = Engine::AudioSystem::Install(*runtime_, {Engine::AudioMode::CaptureWave, wav});
    opened_ = Clock::now();
    ASSERT_EQ(audio_->mode(), Engine::AudioMode::CaptureWave) << "OpenAL Soft's wave backend did not open (see the log)";

    Engine::SceneManager::LoadScene(Quarlow::Utils::AssetBundles::LoadScenePath("test"));
    RunUntil(kIdle.to);
    auto* car = Engine::World::Get().FindObjectOfType<VeltraCarControllerV2>();
    ASSERT_TRUE(car && car->engineSound);
    input_.SetAxisOverride("Vertical", 1.0f);
    RunUntil(kThrottleAt);
    RunUntil(kAccelerating.to + 0.1);
    EXPECT_GT(car->speed, 10.0f) << "the car accelerated";
    Finish();
    for (const char* key : kDriveBundles) Quarlow::Utils::AssetBundles::UnloadBundle(key, false);

    std::ifstream in(wav, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const Engine::DecodeResult decoded = Engine::DecodeWav(bytes);
    ASSERT_TRUE(decoded.pcm) << decoded.error;
    const Engine::PcmData& pcm = *decoded.pcm;
    ASSERT_GE(pcm.samples.size() / pcm.channels, static_cast<size_t>(kAccelerating.to * pcm.frequency)) << "capture too short";

    const EngineSound idle = Measure(pcm, kIdle), accelerating = Measure(pcm, kAccelerating);
    RecordProperty("idle", std::to_string(idle.hz) + " Hz, rms " + std::to_string(idle.rms));
    RecordProperty("accelerating", std::to_string(accelerating.hz) + " Hz, rms " + std::to_string(accelerating.rms));
    // Idling pitches the loop by about 1.03, at volume 0.35.
    EXPECT_NEAR(idle.hz, 51.5, 3.0);
    EXPECT_GT(idle.rms, 0.005) << "the idling engine is heard";
    // Full throttle: volume 0.85 (a little less for the chase camera's lag) and a revving pitch.
    EXPECT_GT(accelerating.rms, 1.4 * idle.rms);
    EXPECT_GT(accelerating.hz, 1.1 * idle.hz);
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Vehicle::Testing
