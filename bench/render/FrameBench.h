#pragma once
// The timed loop and report both render benchmarks share: whole frames, each reading the frame's
// statistics (the null backend builds a frame only when they are read), then the counters and a
// "backend quality" label.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"

namespace Engine::Bench {

inline void TimeFrames(benchmark::State& state, Runtime& runtime, RenderSystem& render, RenderBackendKind backend) {
    for (auto _ : state) {
        runtime.RunFrame();
        benchmark::DoNotOptimize(&render.stats());
    }
    const RenderStats& stats = render.stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["shadowDraws"] = stats.shadowCasterDraws;
    state.counters["particles"] = stats.particles;
    state.SetLabel(std::string(backend == RenderBackendKind::Null ? "null" : "gl") + " " +
                   QualitySettings::names()[static_cast<size_t>(QualitySettings::GetQualityLevel())]);
}

}  // namespace Engine::Bench
