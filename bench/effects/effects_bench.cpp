// The cost of the cars' sounds and effects: the tyre-mark mesh rebuilt from a full ring, and a
// frame of six baked cars with and without their sounds and effects.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/World.h"
#include "game/content/AssetBundles.h"
#include "game/effects/EFFECTS.h"
#include "game/effects/VeltraSkidmarks.h"
#include "game/effects/VeltraWheelSkidmarks.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace {

using Quarlow::Projects::Ironhowl::Vehicle::EFFECTS;
using Quarlow::Projects::Ironhowl::Vehicle::VeltraCarControllerV2;
using Quarlow::Projects::Ironhowl::Vehicle::VeltraSkidmarks;
using Quarlow::Projects::Ironhowl::Vehicle::VeltraWheelSkidmarks;

constexpr int kCars = 6;

// 24 trails (six cars' wheels) filling the ring, then one mark and one rebuild per iteration.
void BM_SkidmarkMeshRebuild(benchmark::State& state) {
    Engine::Runtime runtime;
    auto* marks = Engine::GameObject::Create("Skidmarks")->AddComponent<VeltraSkidmarks>();
    std::vector<int> last(24, -1);
    int n = 0;
    auto add = [&] {
        const int wheel = n % 24;
        const float along = static_cast<float>(n / 24) * 0.3f;
        last[wheel] = marks->AddSkidMark({wheel * 2.0f, 0, along}, Engine::Vector3::up, 0.6f, last[wheel]);
        ++n;
    };
    while (n < marks->maxMarks) add();
    for (auto _ : state) {
        add();
        marks->LateUpdate();
        benchmark::DoNotOptimize(marks->mesh()->vertexCount());
    }
    state.counters["quads"] = marks->mesh()->vertexCount() / 4;
}
BENCHMARK(BM_SkidmarkMeshRebuild)->Unit(benchmark::kMicrosecond);

// Six baked car templates sliding sideways across their lanes on a plane, in a 60 fps headless
// frame with a silent audio system: the same frame without the cars' sounds and effects, with
// their sounds only, and with every sound and effect running (engine and squeal loops, tyre smoke
// and tyre marks at all 24 wheels, exhaust, damage smoke and fire). The differences are the cost
// of the sound and effect updates.
enum class Load { None = 0, Sounds = 1, Everything = 2 };

class Derby {
public:
    explicit Derby(Load load) : runtime_(Engine::RuntimeOptions{true, 1.0 / 60.0}) {
        Quarlow::Projects::Ironhowl::App::RegisterGameTypes();
        Engine::ApplicationInfo info = Engine::Application::Info();
        info.streamingAssetsPath = IRONHOWL_BAKED_CONTENT_DIR;
        Engine::Application::Configure(info);
        Engine::Resources::SetRoot(std::string(IRONHOWL_BAKED_CONTENT_DIR) + "/resources");
        for (const char* key : kBundles)
            if (!Quarlow::Utils::AssetBundles::LoadBundle(key)) Engine::Debug::LogError(std::string("bench: no baked bundle ") + key);
        physics_ = Engine::PhysicsWorld::Install(runtime_);
        runtime_.AddSystem(&input_);
        audio_ = Engine::AudioSystem::Install(runtime_, {Engine::AudioMode::Silent});
        input_.SetAxisOverride("Vertical", 0.3f);
        Engine::GameObject* ground = Engine::GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<Engine::BoxCollider>()->SetSize({400, 1, 400});
        Engine::GameObject::Create("Skidmarks")->AddComponent<VeltraSkidmarks>();
        for (int i = 0; i < kCars; ++i) MakeCar(i, load);
        runtime_.RunFrames(90);  // settle, start the loops
        if (load == Load::Everything)
            for (VeltraCarControllerV2* car : cars_) car->Damage(static_cast<int>(car->Health * 0.85f));  // smoking, burning
    }
    ~Derby() {
        for (const char* key : kBundles) Quarlow::Utils::AssetBundles::UnloadBundle(key, false);
    }

    // Keeps every car sliding sideways across its lane, slower than the exhaust's top speed.
    void Frame() {
        for (VeltraCarControllerV2* car : cars_) {
            Engine::Transform* t = car->transform();
            if (t->position().x > 60.0f) t->SetPosition({-60.0f, t->position().y, t->position().z});
            car->rigid->SetVelocity(t->right() * 6.0f + Engine::Vector3(0, car->rigid->velocity().y, 0));
        }
        runtime_.RunFrame();
    }
    const VeltraSkidmarks& skidmarks() const { return *Engine::World::Get().FindObjectOfType<VeltraSkidmarks>(); }
    static int Particles() {
        int alive = 0;
        for (const Engine::ParticleSystem* system : Engine::ParticleSystem::All()) alive += system->particleCount();
        return alive;
    }

private:
    static constexpr const char* kBundles[] = {"cars", "extentions"};

    void MakeCar(int index, Load load) {
        auto asset = Quarlow::Utils::AssetBundles::LoadAsset<Engine::TemplateAsset>("cars", "Sedan");
        if (!asset) return;
        // Across the lane: the car's right is the world's +X.
        Engine::GameObject* root = asset->Instantiate({-40.0f, 0.3f, index * 10.0f}, Engine::Quaternion::Euler(0, -90, 0));
        auto* car = root->GetComponent<VeltraCarControllerV2>();
        car->DerbyMode = false;  // driven by the held throttle
        car->maxSoundVolume = 1.0f;
        cars_.push_back(car);
        if (load == Load::Everything) return;
        car->isSmoke = false;
        for (const auto& exhaust : car->exhaustGas) exhaust->gameObject()->SetActive(false);
        car->exhaustGas.clear();
        for (auto* marks : root->GetComponentsInChildren<VeltraWheelSkidmarks>()) Engine::Object::DestroyImmediate(marks);
        root->GetComponent<EFFECTS>()->SetEnabled(false);
        if (load == Load::Sounds) return;
        car->engineClip = car->skidClip = nullptr;
    }

    Engine::Runtime runtime_;
    std::unique_ptr<Engine::PhysicsWorld> physics_;
    Engine::InputSystem input_;
    std::unique_ptr<Engine::AudioSystem> audio_;
    std::vector<VeltraCarControllerV2*> cars_;
};

void BM_SixCarsFrame(benchmark::State& state) {
    const auto load = static_cast<Load>(state.range(0));
    Derby derby(load);
    const int before = derby.skidmarks().numMarks;
    for (auto _ : state) derby.Frame();
    state.counters["marks/frame"] =
        static_cast<double>(derby.skidmarks().numMarks - before) / static_cast<double>(state.iterations());
    state.counters["quads"] = derby.skidmarks().mesh()->vertexCount() / 4;
    state.counters["particles"] = Derby::Particles();
    static const char* const kLabels[] = {"no sounds or effects", "engine and squeal loops",
                                          "sounds + tyre smoke and marks, exhaust, damage smoke, fire"};
    state.SetLabel(kLabels[state.range(0)]);
}
BENCHMARK(BM_SixCarsFrame)->ArgName("load")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
