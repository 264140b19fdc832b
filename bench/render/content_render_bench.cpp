// A derby frame of the real content as the build bakes it: the "dust bowl" arena under its sun
// with six sedans at the start positions, seen by a chase camera at 1280×720, per quality level
// and backend: time per frame (the game's hooks, physics and the frame; on the GL backend Mesa's
// software rasteriser here), draw calls, triangles and shadow draws. The null backend times the
// frame builder alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "bench/render/FrameBench.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/effects/EffectsTypes.h"
#include "game/match/ArenaManager.h"
#include "game/match/MatchTypes.h"
#include "game/vehicle/VehicleTypes.h"

namespace {

using namespace Engine;

std::shared_ptr<AssetBundle> Bundle(const char* key) {
    auto bundle = AssetBundle::LoadFromFile(std::string(IRONHOWL_BAKED_CONTENT_DIR) + "/" + key);
    if (!bundle) throw std::runtime_error(std::string("no baked bundle ") + key);
    return bundle;
}

void BM_ContentDerbyFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Debug::SetConsoleOutput(false);
    const auto backend = static_cast<RenderBackendKind>(state.range(0));
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(1)));
    Runtime runtime(RuntimeOptions{true, 1.0 / 60.0});
    auto physics = PhysicsWorld::Install(runtime);
    RenderOptions options;
    options.backend = backend;
    options.width = 1280, options.height = 720;
    options.vsync = false;
    std::unique_ptr<RenderSystem> render;
    try {
        render = RenderSystem::Install(runtime, options);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    RenderTypes::Register();
    PhysicsTypes::Register();
    Quarlow::Projects::Ironhowl::Effects::RegisterTypes();
    Quarlow::Projects::Ironhowl::Vehicle::RegisterTypes();
    Quarlow::Projects::Ironhowl::Match::RegisterTypes();
    const auto arenas = Bundle("arenas"), cars = Bundle("cars");
    GameObject* arena = arenas->LoadAsset<TemplateAsset>("assets/templates/dust bowl.json")->Instantiate();
    const auto* manager = arena->GetComponent<Quarlow::Projects::Ironhowl::ArenaManager>();
    const auto sedan = cars->LoadAsset<TemplateAsset>("assets/templates/sedan.json");
    GameObject* first = nullptr;
    for (size_t i = 0; i < 6; ++i) {
        const Transform* start = manager->positions.at(i)->transform();
        GameObject* car = sedan->Instantiate(start->position() + Vector3(0, 0.3f, 0), start->rotation());
        if (!first) first = car;
    }
    GameObject* chase = GameObject::Create("chase camera");
    chase->SetTag("MainCamera");
    const Transform* followed = first->transform();
    const Vector3 eye = followed->position() - followed->forward() * 7.0f + Vector3(0, 3.0f, 0);
    chase->transform()->SetPosition(eye);
    chase->transform()->LookAt(manager->mapCenter->transform()->position());
    chase->AddComponent<Camera>();
    runtime.RunFrames(120);  // settled on their springs, uploads done
    Bench::TimeFrames(state, runtime, *render, backend);
    render.reset();
}

BENCHMARK(BM_ContentDerbyFrame)
    ->ArgNames({"backend", "quality"})
    ->Args({static_cast<int>(RenderBackendKind::Null), QualitySettings::High})
    ->Args({static_cast<int>(RenderBackendKind::Null), QualitySettings::Low})
    ->Args({static_cast<int>(RenderBackendKind::OpenGL), QualitySettings::High})
    ->Args({static_cast<int>(RenderBackendKind::OpenGL), QualitySettings::Low})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
