// Per-frame cost of the main-thread dispatchers with nothing queued, next to a bare frame and
// frames full of idle components (none of which should cost anything once skipped).
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/services/ToolsMainThread.h"
#include "game/services/UtilsMainThread.h"

namespace {

constexpr int kComponents = 10'000;

class Idle : public Engine::Component {};

class EmptyUpdate : public Engine::Component {
public:
    void Update() override {}
};

void Frames(benchmark::State& state, Engine::Runtime& runtime) {
    runtime.RunFrames(2);  // starts and hook-list pruning out of the way
    for (auto _ : state) runtime.RunFrame();
}

void BM_BareFrame(benchmark::State& state) {
    Engine::Runtime runtime;
    Frames(state, runtime);
}
BENCHMARK(BM_BareFrame);

void BM_EmptyMainThreadObjectQueue(benchmark::State& state) {
    Engine::Runtime runtime;
    Quarlow::Tools::MainThread::Init();
    Frames(state, runtime);
}
BENCHMARK(BM_EmptyMainThreadObjectQueue);

void BM_EmptyMainThreadDispatcherQueues(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::Debug::SetConsoleOutput(false);  // one "initialised" line per benchmark run
    Quarlow::Utils::MainThread::Initialize();
    Frames(state, runtime);
}
BENCHMARK(BM_EmptyMainThreadDispatcherQueues);

template <class T>
void BM_ComponentsFrame(benchmark::State& state) {
    Engine::Runtime runtime;
    for (int i = 0; i < kComponents; ++i) Engine::GameObject::Create("prop")->AddComponent<T>();
    Frames(state, runtime);
}
BENCHMARK(BM_ComponentsFrame<Idle>)->Name("BM_10kIdleComponents");
BENCHMARK(BM_ComponentsFrame<EmptyUpdate>)->Name("BM_10kEmptyUpdateComponents");

}  // namespace

BENCHMARK_MAIN();
