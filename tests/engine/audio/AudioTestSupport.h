#pragma once
// Small fixtures for the audio tests: WAV bytes to damage, tone clips, a log counter and a
// headless runtime with a silent audio system.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/ClipDecoders.h"
#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/World.h"

namespace Engine::Testing {

inline void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    Put16(b, at, static_cast<uint16_t>(v));
    Put16(b, at + 2, static_cast<uint16_t>(v >> 16));
}

// A canonical 44-byte-header WAV: "fmt " body at 20 (tag 20, channels 22, rate 24, block 32,
// bits 34), "data" size at 40, samples from 44.
inline std::vector<uint8_t> WavBytes(uint16_t channels, uint16_t bits, uint32_t rate, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> b(44 + data.size());
    std::copy_n("RIFF", 4, b.begin());
    Put32(b, 4, static_cast<uint32_t>(36 + data.size()));
    std::copy_n("WAVEfmt ", 8, b.begin() + 8);
    Put32(b, 16, 16);
    Put16(b, 20, 1);
    Put16(b, 22, channels);
    Put32(b, 24, rate);
    Put32(b, 28, rate * channels * bits / 8);
    Put16(b, 32, static_cast<uint16_t>(channels * bits / 8));
    Put16(b, 34, bits);
    std::copy_n("data", 4, b.begin() + 36);
    Put32(b, 40, static_cast<uint32_t>(data.size()));
    std::copy(data.begin(), data.end(), b.begin() + 44);
    return b;
}

inline std::shared_ptr<AudioClip> ToneClip(float seconds, int frequency = 22050, float hz = 440.0f) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * frequency));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(12000.0 * std::sin(2.0 * 3.14159265358979 * hz * i / frequency));
    return std::make_shared<AudioClip>(1, frequency, std::move(samples));
}

// Root-mean-square of one channel, as a fraction of full scale.
inline double Rms(const PcmData& pcm, int channel) {
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = channel; i < pcm.samples.size(); i += pcm.channels, ++n) sum += double(pcm.samples[i]) * pcm.samples[i];
    return n ? std::sqrt(sum / n) / 32768.0 : 0.0;
}

// Counts the warnings logged while it lives, and keeps stderr quiet.
class WarningCounter {
public:
    WarningCounter() {
        Debug::SetConsoleOutput(false);
        id_ = Debug::AddListener([this](const LogEntry& e) {
            if (e.type == LogType::Warning) messages.push_back(e.message);
        });
    }
    ~WarningCounter() {
        Debug::RemoveListener(id_);
        Debug::SetConsoleOutput(true);
    }
    std::vector<std::string> messages;

private:
    int id_;
};

// A fresh directory under $IRONHOWL_TEST_TMP (set by ctest) or the system temp dir.
inline std::filesystem::path TestDir(const std::string& name) {
    const char* env = std::getenv("IRONHOWL_TEST_TMP");
    auto dir = std::filesystem::path(env ? env : std::filesystem::temp_directory_path().string()) /
               ("audio-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A headless runtime on the virtual clock (60 frames a second) with a silent audio system.
class SilentAudioTest : public ::testing::Test {
protected:
    SilentAudioTest()
        : runtime_(std::make_unique<Runtime>()), audio_(AudioSystem::Install(*runtime_, {AudioMode::Silent})) {}
    void TearDown() override {
        runtime_.reset();  // sources die while the audio system still runs
        audio_.reset();
    }
    Runtime& runtime() { return *runtime_; }
    AudioSource* Source(std::shared_ptr<AudioClip> clip) {
        auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
        source->clip = std::move(clip);
        return source;
    }

    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<AudioSystem> audio_;
};

}  // namespace Engine::Testing
