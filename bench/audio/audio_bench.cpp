// Per-frame cost of the audio update with N playing 3D sources whose objects move every frame:
// silent (headless) and through OpenAL. OpenAL runs on its wave backend by default, which mixes
// like a device does; IRONHOWL_AUDIO_BENCH_DEVICE=1 uses the default sound device instead
// (OpenAL picks its drivers once per process, so one run measures one of the two).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

using namespace Engine;

namespace {

std::shared_ptr<AudioClip> Hum() {
    std::vector<int16_t> samples(22050);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(8000 * std::sin(i * 0.06));
    return std::make_shared<AudioClip>(1, 22050, std::move(samples));
}

void UpdateMovingSources(benchmark::State& state, AudioMode mode) {
    Debug::SetConsoleOutput(false);
    Runtime runtime;
    const auto wav = std::filesystem::temp_directory_path() / "ironhowl-bench-audio.wav";
    auto audio = AudioSystem::Install(runtime, {mode, wav});
    if (audio->mode() != mode) {
        state.SkipWithError("the audio device did not open");
        return;
    }
    GameObject::Create("camera")->AddComponent<AudioListener>();
    const auto clip = Hum();
    std::vector<Transform*> cars;
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto* source = GameObject::Create("car")->AddComponent<AudioSource>();
        source->clip = clip;
        source->loop = true;
        source->spatialBlend = 1.0f;
        source->minDistance = 2.0f;
        source->volume = 0.5f + 0.5f * static_cast<float>(i) / state.range(0);
        source->Play();
        cars.push_back(source->transform());
    }
    runtime.RunFrame();  // sets the frame time the update advances by
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        for (size_t i = 0; i < cars.size(); ++i)
            cars[i]->SetPosition({20.0f * std::sin(t + i), 0.5f, 20.0f * std::cos(0.7f * t + i)});
        audio->EndFrame();
    }
    state.counters["voices"] = audio->mixer().voicesInUse();
    audio.reset();
    std::filesystem::remove(wav);
    Debug::SetConsoleOutput(true);
}

void BM_AudioUpdate_Silent(benchmark::State& state) { UpdateMovingSources(state, AudioMode::Silent); }
void BM_AudioUpdate_OpenAl(benchmark::State& state) {
    UpdateMovingSources(state, std::getenv("IRONHOWL_AUDIO_BENCH_DEVICE") ? AudioMode::Device : AudioMode::CaptureWave);
}
BENCHMARK(BM_AudioUpdate_Silent)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AudioUpdate_OpenAl)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
