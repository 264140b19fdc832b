// A derby-sized frame: six car-sized meshes (a 3k-triangle body and four wheels each) on a ground
// inside four walls, a shadowing sun with a flare, headlights, lamps and exhaust smoke, seen by a
// chase camera at 1280×720 and by a radar camera. Per quality level and backend: time per frame,
// draw calls and triangles. The GL backend runs on SDL's offscreen driver (Mesa llvmpipe here,
// so its times are a software rasteriser's); the null backend measures the frame builder alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Quaternion.h"
#include "bench/render/FrameBench.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/GameObject.h"

using namespace Engine;

namespace {

// Times whole frames of a fixed synthetic scene, one run per pair of backend and quality level.
// BM_DerbyFrame sets the quality, creates a Runtime, installs the renderer in it and only then
// calls BuildArena, whose GameObject::Create calls name no runtime and so rely on one being alive
// already. Object placement comes from constants and loop indices, which keeps runs comparable.
// Layer 9 divides the scene between the two cameras. Setup and warm-up stay outside the timed loop
// in TimeFrames.
constexpr int kRadarLayer = 9;

std::shared_ptr<Material> Lit(const Color& color) {
    auto m = std::make_shared<Material>(ShaderKind::Lit);
    m->color = color;
    return m;
}

// Without a parent, at is a world position; with one, it is an offset in the parent's space,
// because the object is parented first and its local position set afterwards. The object is
// returned so that a caller can go on changing it, as is done for the radar arrow's layer.
GameObject* Place(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material, const Vector3& at,
                  Transform* parent = nullptr) {
    GameObject* go = GameObject::Create("part");
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(at);
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

void BuildArena() {
    GameObject* sun = GameObject::Create("sun");
    sun->transform()->SetEulerAngles({40, 160, 0});
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->shadows = LightShadows::Soft;
    sun->AddComponent<LensFlare>();

    const auto ground = PrimitiveMeshes::Plane(100.0f, 32);
    Place(ground, Lit({0.45f, 0.42f, 0.38f, 1}), Vector3::zero);
    auto wallMaterial = Lit({0.6f, 0.6f, 0.65f, 1});
    Place(PrimitiveMeshes::Box({100, 3, 1}), wallMaterial, {0, 1.5f, 50});
    Place(PrimitiveMeshes::Box({100, 3, 1}), wallMaterial, {0, 1.5f, -50});
    Place(PrimitiveMeshes::Box({1, 3, 100}), wallMaterial, {50, 1.5f, 0});
    Place(PrimitiveMeshes::Box({1, 3, 100}), wallMaterial, {-50, 1.5f, 0});
    for (int i = 0; i < 4; ++i) {
        GameObject* lamp = GameObject::Create("lamp");
        // i % 2 picks the side in x and i / 2 the side in z: i = 0..3 gives (-30, -30), (30, -30),
        // (-30, 30) and (30, 30).
        lamp->transform()->SetPosition({i % 2 ? 30.0f : -30.0f, 5, i / 2 ? 30.0f : -30.0f});
        auto* l = lamp->AddComponent<Light>();
        l->range = 25.0f;
        l->color = {1.0f, 0.85f, 0.6f, 1};
    }

    // Both car meshes are built once and shared by the six cars. Each body gets its own material
    // for its colour, while the 24 wheels share one.
    const auto body = PrimitiveMeshes::Ellipsoid({1.0f, 0.7f, 2.2f}, 33, 48);  // 3072 triangles
    const auto wheel = PrimitiveMeshes::Ellipsoid({0.15f, 0.35f, 0.35f}, 8, 16);
    const auto tyre = Lit({0.08f, 0.08f, 0.08f, 1});
    for (int i = 0; i < 6; ++i) {
        GameObject* car = GameObject::Create("car");
        // Two rows of three: x is -8, 0 or 8 and z is 4 or 13. Car 4 stands at (0, 0.8, 13),
        // turned by 4 × 37 = 148 degrees.
        car->transform()->SetPosition({static_cast<float>(i % 3) * 8.0f - 8.0f, 0.8f, static_cast<float>(i / 3) * 9.0f + 4.0f});
        car->transform()->SetEulerAngles({0, i * 37.0f, 0});
        Place(body, Lit(Color::HSVToRGB(i / 6.0f, 0.8f, 0.9f)), Vector3::zero, car->transform());
        for (int w = 0; w < 4; ++w) Place(wheel, tyre, {w % 2 ? 1.0f : -1.0f, -0.4f, w / 2 ? 1.4f : -1.4f}, car->transform());
        for (int h = 0; h < 2; ++h) {
            GameObject* lamp = GameObject::Create("headlight");
            lamp->transform()->SetParent(car->transform(), false);
            lamp->transform()->SetLocalPosition({h ? 0.6f : -0.6f, 0, 2.2f});
            auto* l = lamp->AddComponent<Light>();
            l->type = LightType::Spot;
            l->range = 15.0f;
            l->spotAngle = 50.0f;
        }
        GameObject* exhaust = GameObject::Create("exhaust");
        exhaust->transform()->SetParent(car->transform(), false);
        exhaust->transform()->SetLocalPosition({0.4f, -0.3f, -2.3f});
        exhaust->transform()->SetLocalEulerAngles({0, 180, 0});
        auto* smoke = exhaust->AddComponent<ParticleSystem>();
        // 20 particles a second living 2 seconds settle at about 40 per car, 240 in all; the
        // warm-up in BM_DerbyFrame has to outlast that lifetime.
        smoke->rateOverTime = 20;
        smoke->startLifetime = 2;
        smoke->startSpeed = 1;
        smoke->startSize = 0.5f;
        smoke->shapeRadius = 0.1f;
        smoke->startColor = {0.4f, 0.4f, 0.4f, 0.5f};
        // The radar's arrow over the car.
        GameObject* arrow = Place(PrimitiveMeshes::Box({1, 0.1f, 2}), Lit(Color::green), {0, 3, 0}, car->transform());
        arrow->SetLayer(kRadarLayer);
    }

    GameObject* chase = GameObject::Create("chase camera");
    chase->SetTag("MainCamera");
    chase->transform()->SetPosition({0, 5, -12});
    chase->transform()->LookAt(Vector3{0, 0, 8});
    chase->AddComponent<Camera>()->cullingMask = ~(1 << kRadarLayer);
    GameObject* radar = GameObject::Create("radar camera");
    radar->transform()->SetPosition({0, 60, 8});
    radar->transform()->SetEulerAngles({90, 0, 0});
    auto* radarCamera = radar->AddComponent<Camera>();
    // The factor 9/16 makes the view square at 1280×720: 0.1125 × 1280 = 144 pixels wide and 0.2 ×
    // 720 = 144 high.
    radarCamera->rect = {0.78f, 0.02f, 0.2f * 9.0f / 16.0f, 0.2f};
    radarCamera->depth = 1;
    radarCamera->orthographic = true;
    radarCamera->orthographicSize = 30;
    radarCamera->clearFlags = CameraClearFlags::SolidColor;
    // The exact complement of the chase camera's mask, so the radar sees just the six arrows and
    // the chase view none of them.
    radarCamera->cullingMask = 1 << kRadarLayer;
}

void BM_DerbyFrame(benchmark::State& state) {
    // The final 0 keeps a driver already chosen in the environment. This has to come before
    // Install, which may start the video driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const auto backend = static_cast<RenderBackendKind>(state.range(0));
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(1)));
    Runtime runtime(RuntimeOptions{true, 1.0 / 60.0});
    RenderOptions options;
    options.backend = backend;
    options.width = 1280, options.height = 720;
    options.vsync = false;
    // Declared after runtime, so it is destroyed before the runtime it was installed in, whichever
    // way the function is left.
    std::unique_ptr<RenderSystem> render;
    try {
        render = RenderSystem::Install(runtime, options);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    BuildArena();
    // 150 frames of 1/60 s are 2.5 s, longer than the 2 s a smoke particle lives.
    runtime.RunFrames(150);  // uploads done, smoke at its steady amount
    Bench::TimeFrames(state, runtime, *render, backend);
    render.reset();
}

// The order of each Args pair must match state.range(0) and state.range(1). Wall-clock time is
// used because CPU time would miss work that the rasteriser does on other threads.
BENCHMARK(BM_DerbyFrame)
    ->ArgNames({"backend", "quality"})
    ->Args({static_cast<int>(RenderBackendKind::Null), QualitySettings::High})
    ->Args({static_cast<int>(RenderBackendKind::Null), QualitySettings::Low})
    ->Args({static_cast<int>(RenderBackendKind::OpenGL), QualitySettings::High})
    ->Args({static_cast<int>(RenderBackendKind::OpenGL), QualitySettings::Low})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
