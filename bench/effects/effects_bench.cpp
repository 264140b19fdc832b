#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Template.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/World.h"
#include "game/effects/EffectsTypes.h"
#include "game/effects/VeltraSkidmarks.h"
#include "game/effects/VeltraWheelSkidmarks.h"

namespace {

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

// Six sliding cars on a plane in a 60 fps headless frame; with effects, every wheel marks the
// ground and smokes and every car smokes and burns.
class Derby {
public:
    explicit Derby(bool effects) : runtime_(Engine::RuntimeOptions{true, 1.0 / 60.0}) {
        physics_ = Engine::PhysicsWorld::Install(runtime_);
        Engine::GameObject* ground = Engine::GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<Engine::BoxCollider>()->SetSize({400, 1, 400});
        if (effects) {
            Engine::RenderTypes::Register();
            Engine::RegisterAudioTypes();
            Quarlow::Projects::Ironhowl::Effects::RegisterTypes();
            bundle_ = Engine::AssetBundle::LoadFromFile(
                (std::filesystem::path(IRONHOWL_BAKED_CONTENT_DIR) / "extentions").string());
            Template("Skidmarks")->Instantiate();
        }
        for (int i = 0; i < kCars; ++i) MakeCar(i, effects);
        runtime_.RunFrames(30);  // settle
    }
    ~Derby() {
        if (bundle_) bundle_->Unload(false);
    }

    // Keeps every car sliding sideways across its lane.
    void Frame() {
        for (Engine::Rigidbody* body : bodies_) {
            Engine::Vector3 p = body->transform()->position();
            if (p.x > 60.0f) body->transform()->SetPosition({-60.0f, p.y, p.z});
            body->SetVelocity({9, body->velocity().y, 0});
        }
        runtime_.RunFrame();
    }
    // Marks laid so far (0 without effects).
    int marks() const {
        const auto* skidmarks = Engine::World::Get().FindObjectOfType<VeltraSkidmarks>();
        return skidmarks ? skidmarks->numMarks : 0;
    }

private:
    std::shared_ptr<Engine::TemplateAsset> Template(const char* name) {
        auto asset = bundle_ ? bundle_->LoadAsset<Engine::TemplateAsset>(name) : nullptr;
        if (!asset) Engine::Debug::LogError(std::string("bench: no effect template ") + name + " in the baked bundle");
        return asset;
    }
    void Attach(const char* name, Engine::Transform* parent, bool play) {
        if (auto asset = Template(name)) {
            Engine::GameObject* effect = asset->Instantiate(parent);
            if (play) effect->GetComponent<Engine::ParticleSystem>()->Play();
        }
    }
    void MakeCar(int index, bool effects) {
        Engine::GameObject* car = Engine::GameObject::Create("Car" + std::to_string(index));
        car->transform()->SetPosition({-40.0f, 0.45f, index * 8.0f});
        car->AddComponent<Engine::BoxCollider>()->SetSize({1.8f, 0.5f, 4.2f});
        auto* body = car->AddComponent<Engine::Rigidbody>();
        body->SetMass(1200.0f);
        bodies_.push_back(body);
        const Engine::Vector3 mounts[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
        for (const Engine::Vector3& mount : mounts) {
            Engine::GameObject* w = Engine::GameObject::Create("Wheel");
            w->transform()->SetParent(car->transform(), false);
            w->transform()->SetLocalPosition(mount);
            auto* wheel = w->AddComponent<Engine::WheelCollider>();
            wheel->radius = 0.35f;
            wheel->suspensionDistance = 0.2f;
            if (!effects) continue;
            w->AddComponent<VeltraWheelSkidmarks>()->vehicle = body;
            Attach("TyreSmoke", w->transform(), true);
        }
        if (!effects) return;
        Attach("DamageSmoke", car->transform(), true);
        Attach("Fire", car->transform(), true);
    }

    Engine::Runtime runtime_;
    std::unique_ptr<Engine::PhysicsWorld> physics_;
    std::shared_ptr<Engine::AssetBundle> bundle_;
    std::vector<Engine::Rigidbody*> bodies_;
};

void BM_SixCarsFrame(benchmark::State& state) {
    const bool effects = state.range(0) != 0;
    Derby derby(effects);
    const int before = derby.marks();
    for (auto _ : state) derby.Frame();
    state.counters["marks/frame"] =
        static_cast<double>(derby.marks() - before) / static_cast<double>(state.iterations());
    state.SetLabel(effects ? "24 marking, smoking wheels + damage smoke + fire" : "cars only");
}
BENCHMARK(BM_SixCarsFrame)->ArgName("effects")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
