// Cost of one contact's dent (VeltraCarControllerV2::OnMeshForce) on the baked car templates: the
// car's body panels as its template lists them, struck in turn at the front, the sides and the
// back, at half strength; and a contact away from every panel (the read-only pass alone).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderTypes.h"
#include "engine/runtime/Runtime.h"
#include "game/effects/EffectsTypes.h"
#include "game/match/MatchTypes.h"
#include "game/vehicle/VehicleTypes.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace {

using namespace Engine;
using Quarlow::Projects::Ironhowl::Vehicle::VeltraCarControllerV2;

// One car built from its baked template, with the points to strike it at. The constructor does all
// the setup once, so the timed loops hold nothing but OnMeshForce calls.
class DentedCar {
public:
    // The order matters: types are registered before the bundle is opened and its template
    // instantiated, and the panels are measured only after the first frame has run. Throws when
    // the bundle is missing.
    explicit DentedCar(const std::string& name) : runtime_(RuntimeOptions{true, 0.02}), physics_(PhysicsWorld::Install(runtime_)) {
        Debug::SetConsoleOutput(false);
        RenderTypes::Register();
        PhysicsTypes::Register();
        Quarlow::Projects::Ironhowl::Effects::RegisterTypes();
        Quarlow::Projects::Ironhowl::Vehicle::RegisterTypes();
        Quarlow::Projects::Ironhowl::Match::RegisterTypes();
        bundle_ = AssetBundle::LoadFromFile(std::string(IRONHOWL_BAKED_CONTENT_DIR) + "/cars");
        if (!bundle_) throw std::runtime_error("no baked cars bundle");
        GameObject* root = bundle_->LoadAsset<TemplateAsset>("assets/templates/" + name + ".json")->Instantiate();
        runtime_.RunFrame();  // Init: the dented meshes
        car_ = root->GetComponent<VeltraCarControllerV2>();
        // Collects one world-space box from the min and max corners of each panel's bounds, and
        // adds up the vertices on the way.
        Bounds body;
        for (const auto& holder : car_->meshfilters) {
            vertices_ += holder->sharedMesh()->vertexCount();
            const Bounds b = holder->sharedMesh()->bounds();
            for (const Vector3& corner : {b.min(), b.max()}) body.Encapsulate(holder->transform()->TransformPoint(corner));
        }
        const Vector3 c = body.center, e = body.extents;
        // Front, right side, left side and back of that box at mid-height; the side points sit 0.3
        // of the half-length ahead of and behind the centre. With c.z = 0 and e.z = 2 they lie at
        // z = 0.6 and z = -0.6.
        contacts_ = {{c.x, c.y, c.z + e.z}, {c.x + e.x, c.y, c.z + 0.3f * e.z}, {c.x - e.x, c.y, c.z - 0.3f * e.z}, {c.x, c.y, c.z - e.z}};
        away_ = c + Vector3(0, 10, 0);
    }

    VeltraCarControllerV2& car() { return *car_; }
    // Wraps round, so a running counter can be passed in: i = 5 gives contacts_[1], the right
    // side.
    const Vector3& Contact(size_t i) const { return contacts_[i % contacts_.size()]; }
    const Vector3& away() const { return away_; }
    int vertices() const { return vertices_; }
    size_t meshes() const { return car_->meshfilters.size(); }

private:
    // Members are destroyed in reverse order, so the physics world goes before the runtime it was
    // installed in.
    Runtime runtime_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::shared_ptr<AssetBundle> bundle_;
    VeltraCarControllerV2* car_ = nullptr;
    std::vector<Vector3> contacts_;
    Vector3 away_;
    int vertices_ = 0;
};

void Label(benchmark::State& state, const DentedCar& car) {
    state.SetLabel(std::to_string(car.meshes()) + " meshes, " + std::to_string(car.vertices()) + " vertices");
}

void BM_DentContact(benchmark::State& state, const char* name) {
    DentedCar car(name);
    size_t i = 0;
    // The same car takes every hit, so each contact meets the meshes as the earlier ones left
    // them.
    for (auto _ : state) car.car().OnMeshForce(car.Contact(i++), 0.5f);
    Label(state, car);
}

void BM_ContactAwayFromThePanels(benchmark::State& state, const char* name) {
    DentedCar car(name);
    for (auto _ : state) car.car().OnMeshForce(car.away(), 0.5f);
    Label(state, car);
}

BENCHMARK_CAPTURE(BM_DentContact, sedan, "sedan")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DentContact, bus, "bus")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ContactAwayFromThePanels, sedan, "sedan")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
