// Cost of one 0.02 s step of a six-car derby on the real content: six baked car templates (body,
// hinged doors, bonnet and boot, wheel colliders, the car controller) driving at each other in
// the baked "dust bowl" arena, stepped by the engine's frame loop; beside it a plain Bullet world
// of the same bodies and static meshes, on btRaycastVehicle wheels at the templates' wheel
// positions, with the same inputs.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/RenderTypes.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/World.h"
#include "game/effects/EffectsTypes.h"
#include "game/effects/VeltraSkidmarks.h"
#include "game/match/ArenaManager.h"
#include "game/match/MatchTypes.h"
#include "game/vehicle/VehicleTypes.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace {

using namespace Engine;
using Quarlow::Projects::Ironhowl::ArenaManager;
using Quarlow::Projects::Ironhowl::Vehicle::VeltraCarControllerV2;

// Times one step of the same six-car derby in three ways: the engine with the game's controllers,
// the engine with the benchmark writing to the wheels, and plain Bullet. InputsAt turns a step
// number into throttle and steering, so the worlds follow one script without sharing state.
// EngineDerby loads the arena and cars and is also what BulletDerby copies its shapes, masses and
// wheel settings from, so it has to exist first. Both constructors warm up through their own Step,
// which keeps loading and settling out of the timed loops.
constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 150;
const char* const kCars[] = {"sedan", "pickup", "sports car", "muscle car", "rally car", "van"};

// Straight at each other, then weaving and backing off now and then, as the determinism test.
struct Inputs {
    float throttle, steer;
};
// Depends on the step number alone, so equal steps give equal inputs in each world. Throttle is 1
// except in the last 250 of every 1000 steps (750 to 999 first), where it is -1. Steering stays 0
// for 200 steps (4 s), then swings within ±0.5 with a period of about 483 steps; at step 200 it
// starts at 0.5 × sin(2.6), about 0.26.
Inputs InputsAt(int step) {
    const float throttle = (step / 250) % 4 == 3 ? -1.0f : 1.0f;
    return {throttle, step < 200 ? 0.0f : 0.5f * std::sin(step * 0.013f)};
}

// Throws instead of returning null, so callers can use the result unchecked.
std::shared_ptr<AssetBundle> Bundle(const char* key) {
    auto bundle = AssetBundle::LoadFromFile(std::string(IRONHOWL_BAKED_CONTENT_DIR) + "/" + key);
    if (!bundle) throw std::runtime_error(std::string("no baked bundle ") + key);
    return bundle;
}

// Counts contacts begun between two cars (once per pair).
class RamCounter final : public Component {
public:
    explicit RamCounter(int* rams) : rams_(rams) {}
    void OnCollisionEnter(const Collision& collision) override {
        // Both cars of a pair carry a counter, so only the one with the lower instance ID counts:
        // of cars 10 and 14, car 10 counts the hit and car 14 ignores it. Objects without a car
        // controller, such as the arena's walls, are not counted.
        if (collision.gameObject && collision.gameObject->GetComponent<VeltraCarControllerV2>() &&
            collision.gameObject->GetInstanceID() > gameObject()->GetInstanceID())
            ++*rams_;
    }

private:
    // Not owned; points at the total in EngineDerby that all six counters add to.
    int* rams_;
};

// Who drives the engine world's cars: their controllers (the game's frame), or the bench itself
// writing wheel torques and steering as the plain Bullet world gets them (the physics step alone).
enum class Driver { Controllers, Wheels };

// The derby in the engine, advanced one frame per Step. No RenderSystem is installed, so a step
// includes no drawing. With Driver::Wheels, the per-car vectors are filled in the same order as
// roots_; with Driver::Controllers they stay empty and the wheel loop in Step does nothing.
class EngineDerby {
public:
    explicit EngineDerby(Driver driver = Driver::Controllers)
        : runtime_(RuntimeOptions{true, kStep}), physics_(PhysicsWorld::Install(runtime_)), driver_(driver) {
        Debug::SetConsoleOutput(false);
        // The templates hold physics, vehicle and match components, so the types are registered
        // before the first Instantiate.
        RenderTypes::Register();
        PhysicsTypes::Register();
        Quarlow::Projects::Ironhowl::Effects::RegisterTypes();
        Quarlow::Projects::Ironhowl::Vehicle::RegisterTypes();
        Quarlow::Projects::Ironhowl::Match::RegisterTypes();
        runtime_.AddSystem(&input_);
        GameObject::Create("Skidmarks")->AddComponent<Quarlow::Projects::Ironhowl::Vehicle::VeltraSkidmarks>();
        arenas_ = Bundle("arenas");
        cars_ = Bundle("cars");
        arena_ = arenas_->LoadAsset<TemplateAsset>("assets/templates/dust bowl.json")->Instantiate();
        const auto* manager = arena_->GetComponent<ArenaManager>();
        for (size_t i = 0; i < std::size(kCars); ++i) {
            // Car i takes start position i, so the arena needs at least as many positions as kCars
            // has names.
            const Transform* start = manager->positions.at(i)->transform();
            auto car = cars_->LoadAsset<TemplateAsset>("assets/templates/" + std::string(kCars[i]) + ".json");
            GameObject* root = car->Instantiate(start->position() + Vector3(0, 0.2f, 0), start->rotation());
            // Driven by the scripted axes below, not by the derby driver the templates enable.
            root->GetComponent<Quarlow::Projects::Ironhowl::Vehicle::VeltraCarControllerV2>()->DerbyMode = false;
            root->AddComponent<RamCounter>(&rams_);
            roots_.push_back(root);
            if (driver_ == Driver::Wheels) {
                auto* controller = root->GetComponent<VeltraCarControllerV2>();
                // Front wheels first, then rear: Step relies on indices 0 and 1 being steered and
                // 2 and 3 being driven.
                wheels_.push_back({controller->FrontLeftWheelCollider.Get(), controller->FrontRightWheelCollider.Get(),
                                   controller->RearLeftWheelCollider.Get(), controller->RearRightWheelCollider.Get()});
                torque_.push_back(controller->engineTorque);
                steer_.push_back(controller->steerAngle);
                // Torque and steering limit are read first; from here on the benchmark drives the
                // wheels in the controller's place.
                controller->SetEnabled(false);
            }
        }
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }
    // input_ is declared after runtime_ and so destroyed before it; the runtime must let go of its
    // pointer first.
    ~EngineDerby() { runtime_.RemoveSystem(&input_); }

    // Inputs are written before the frame runs, so the frame acts on them. The axis overrides are
    // set in both modes, although only the controllers are meant to drive from them.
    void Step() {
        const Inputs in = InputsAt(step_++);
        input_.SetAxisOverride("Vertical", in.throttle);
        input_.SetAxisOverride("Horizontal", in.steer);
        for (size_t c = 0; c < wheels_.size(); ++c)
            for (int w = 0; w < 4; ++w) {
                wheels_[c][w]->motorTorque = w >= 2 ? in.throttle * torque_[c] : 0.0f;
                if (w < 2) wheels_[c][w]->steerAngle = in.steer * steer_[c];
            }
        runtime_.RunFrame();
    }
    int steps() const { return step_; }
    int rams() const { return rams_; }
    const std::vector<GameObject*>& cars() const { return roots_; }
    GameObject* arena() const { return arena_; }

private:
    Runtime runtime_;
    std::unique_ptr<PhysicsWorld> physics_;
    InputSystem input_;
    std::shared_ptr<AssetBundle> arenas_, cars_;
    GameObject* arena_ = nullptr;
    std::vector<GameObject*> roots_;
    Driver driver_;
    std::vector<std::array<WheelCollider*, 4>> wheels_;
    std::vector<float> torque_, steer_;
    // Includes the warm-up, so it is already 150 when the constructor returns, and the ram total
    // may be above 0 as well.
    int step_ = 0;
    int rams_ = 0;
};

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
// Carries position and rotation but no scale, as a btTransform is rigid; scale has to go into the
// shapes themselves.
btTransform PoseOf(const Transform& t) { return btTransform(Bt(t.rotation()), Bt(t.position())); }

// The same bodies in a plain Bullet world: the arena's static meshes and boxes, each car's body box and
// hinged parts' boxes (hinges at their limits 0..0), btRaycastVehicle wheels where the templates' wheel
// colliders are, with their radius, travel and spring.
class BulletDerby {
public:
    // Reads poses as the source's own warm-up left them, not the start positions, and begins there
    // at rest with the input script back at step 0. Everything needed is copied, so the source
    // does not have to be stepped afterwards.
    explicit BulletDerby(const EngineDerby& source) : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        for (MeshCollider* collider : source.arena()->GetComponentsInChildren<MeshCollider>()) AddStatic(*collider);
        for (BoxCollider* box : source.arena()->GetComponentsInChildren<BoxCollider>()) {
            // btBoxShape takes half extents: a wall of size (100, 3, 1) at scale 1 becomes (50,
            // 1.5, 0.5).
            shapes_.push_back(std::make_unique<btBoxShape>(Bt(Vector3::Scale(box->size(), box->transform()->lossyScale()) * 0.5f)));
            AddBody(0.0f, shapes_.back().get(), PoseOf(*box->transform()) * btTransform(btQuaternion::getIdentity(), Bt(box->center())));
        }
        raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(&world_);
        for (GameObject* root : source.cars()) AddCar(*root);
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }
    // The world holds raw pointers and, being declared earlier, outlives the bodies, joints and
    // vehicles. They are taken out here, before the members are destroyed, with joints and
    // vehicles going before the bodies they refer to.
    ~BulletDerby() {
        for (auto& joint : joints_) world_.removeConstraint(joint.get());
        for (auto& vehicle : vehicles_) world_.removeAction(vehicle.get());
        for (auto& body : bodies_) world_.removeRigidBody(body.get());
    }

    void Step() {
        const Inputs in = InputsAt(step_++);
        for (size_t c = 0; c < vehicles_.size(); ++c) {
            btRaycastVehicle& vehicle = *vehicles_[c];
            for (int w = 0; w < vehicle.getNumWheels(); ++w) {
                const btWheelInfo& wheel = vehicle.getWheelInfo(w);
                // Bullet wants a force at the tyre, the engine a torque, hence the division by
                // radius: 400 at a 0.4 m radius gives 1000. Steering goes from degrees to radians
                // for the same reason.
                vehicle.applyEngineForce(w >= 2 ? in.throttle * torque_[c] / wheel.m_wheelsRadius : 0.0f, w);
                if (w < 2) vehicle.setSteeringValue(in.steer * steer_[c] * Mathf::Deg2Rad, w);
            }
        }
        // Elapsed time and fixed step are equal, so each call runs exactly one substep without
        // interpolated leftovers.
        world_.stepSimulation(kStep, 1, kStep);
    }

private:
    // Bullet's array only points into these vectors, so they must live as long as the shape and
    // must not be resized once array is built.
    struct Mesh {
        std::vector<btVector3> vertices;
        std::vector<int> indices;
        std::unique_ptr<btTriangleIndexVertexArray> array;
    };

    // Scale, rotation and position are baked into the vertices by TransformPoint, which is why the
    // body gets an identity pose. Missing or empty meshes are skipped, since taking the address of
    // the first vertex needs one to exist.
    void AddStatic(const MeshCollider& collider) {
        const auto& source = collider.sharedMesh();
        if (!source || source->indices.empty()) return;
        auto mesh = std::make_unique<Mesh>();
        const Transform& t = *collider.transform();
        for (const Vector3& v : source->vertices) mesh->vertices.push_back(Bt(t.TransformPoint(v)));
        for (uint32_t i : source->indices) mesh->indices.push_back(static_cast<int>(i));
        mesh->array = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(mesh->indices.size() / 3), mesh->indices.data(),
                                                                   static_cast<int>(3 * sizeof(int)), static_cast<int>(mesh->vertices.size()),
                                                                   &mesh->vertices[0].m_floats[0], static_cast<int>(sizeof(btVector3)));
        shapes_.push_back(std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true));
        meshes_.push_back(std::move(mesh));
        AddBody(0.0f, shapes_.back().get(), btTransform::getIdentity());
    }

    // The body sits at the centre of mass; the shape at shapeOffset in the object's own space.
    btRigidBody* AddBody(float mass, btCollisionShape* shape, const btTransform& pose, const btVector3& centreOfMass = {0, 0, 0},
                         const btVector3& shapeOffset = {0, 0, 0}) {
        // Mass 0 makes a static body: it keeps zero inertia and uses the shape directly. A moving
        // body gets a compound whose child is shifted by shapeOffset - centreOfMass, because
        // Bullet puts a body's origin at its centre of mass. With a centre of mass at (0, -0.3, 0)
        // and a box at (0, 0.2, 0), the child sits at (0, 0.5, 0).
        btVector3 inertia(0, 0, 0);
        btCollisionShape* placed = shape;
        if (mass > 0.0f) {
            auto compound = std::make_unique<btCompoundShape>(true, 1);
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), shapeOffset - centreOfMass), shape);
            compound->calculateLocalInertia(mass, inertia);
            placed = compound.get();
            shapes_.push_back(std::move(compound));
        }
        bodies_.push_back(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, placed, inertia)));
        btRigidBody* body = bodies_.back().get();
        body->setWorldTransform(pose * btTransform(btQuaternion::getIdentity(), centreOfMass));
        // A car that fell asleep would make the step cheaper and ignore its inputs.
        if (mass > 0.0f) body->setActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(body);
        return body;
    }

    void AddCar(GameObject& root) {
        auto* car = root.GetComponent<VeltraCarControllerV2>();
        auto* body = root.GetComponent<Rigidbody>();
        BoxCollider* hull = nullptr;
        // Doors and other hinged parts have their own Rigidbody, so comparing bodies leaves the
        // hull's box; if several match, the last one wins. At least one must match, as hull is
        // used unchecked below.
        for (BoxCollider* c : root.GetComponentsInChildren<BoxCollider>())
            if (c->attachedRigidbody() == body) hull = c;
        const btVector3 com = Bt(body->centerOfMass());
        shapes_.push_back(std::make_unique<btBoxShape>(Bt(hull->size() * 0.5f)));
        btRigidBody* chassis = AddBody(body->mass(), shapes_.back().get(), PoseOf(*root.transform()), com, Bt(hull->center()));
        for (HingeJoint* joint : root.GetComponentsInChildren<HingeJoint>()) {
            auto* part = joint->gameObject()->GetComponent<Rigidbody>();
            const auto* box = joint->gameObject()->GetComponent<BoxCollider>();
            shapes_.push_back(std::make_unique<btBoxShape>(Bt(box->size() * 0.5f)));
            const btVector3 centre = Bt(box->center());
            // The box centre serves as both centre of mass and shape offset, so the child offset
            // is zero and the body's origin is the box centre. The part's own origin, used as the
            // hinge pivot, is therefore at -centre in that body.
            btRigidBody* partBody = AddBody(part->mass(), shapes_.back().get(), PoseOf(*joint->transform()), centre, centre);
            // The part's pose relative to the chassis body, whose origin is the centre of mass and
            // not the car's root. Its origin gives the pivot and its basis turns the axis into
            // chassis space.
            const btTransform inChassis = (PoseOf(*root.transform()) * btTransform(btQuaternion::getIdentity(), com)).inverse() *
                                          PoseOf(*joint->transform());
            auto hinge = std::make_unique<btHingeConstraint>(*partBody, *chassis, -centre, inChassis.getOrigin(),
                                                             Bt(joint->axis()), inChassis.getBasis() * Bt(joint->axis()));
            hinge->setLimit(0.0f, 0.0f);
            // The true turns off collisions between the part and the chassis, whose boxes may
            // overlap.
            world_.addConstraint(hinge.get(), true);
            joints_.push_back(std::move(hinge));
        }
        vehicles_.push_back(std::make_unique<btRaycastVehicle>(tuning_, chassis, raycaster_.get()));
        btRaycastVehicle& vehicle = *vehicles_.back();
        // Right is x, up is y and forward is z, matching the down and axle vectors passed to
        // addWheel.
        vehicle.setCoordinateSystem(0, 1, 2);
        world_.addAction(&vehicle);
        const WheelCollider* wheels[] = {car->FrontLeftWheelCollider.Get(), car->FrontRightWheelCollider.Get(),
                                         car->RearLeftWheelCollider.Get(), car->RearRightWheelCollider.Get()};
        for (int w = 0; w < 4; ++w) {
            // Wheel mounts are given relative to the chassis body's origin, so the centre of mass
            // is subtracted from the root-space position.
            const Vector3 mount = root.transform()->InverseTransformPoint(wheels[w]->transform()->position());
            btWheelInfo& wheel = vehicle.addWheel(Bt(mount) - com, btVector3(0, -1, 0), btVector3(-1, 0, 0), wheels[w]->suspensionDistance,
                                                  wheels[w]->radius, tuning_, w < 2);
            // Bullet multiplies suspension force by the chassis mass, so the spring is divided by
            // it first: 35000 on a 1400 kg car gives 25, then 100 after the factor 4. The force
            // limit below is twice the car's weight for each wheel.
            wheel.m_suspensionStiffness = wheels[w]->suspensionSpring.spring / body->mass() * 4.0f;
            wheel.m_wheelsDampingRelaxation = 2.3f;
            wheel.m_wheelsDampingCompression = 4.4f;
            wheel.m_frictionSlip = 1.75f;
            wheel.m_maxSuspensionForce = body->mass() * 9.81f * 2.0f;
        }
        torque_.push_back(car->engineTorque);
        steer_.push_back(car->steerAngle);
    }

    // Order matters: the world is built from the four members above it, and destruction runs
    // backwards, so vehicles and joints go before bodies, bodies before shapes, and shapes before
    // the mesh buffers they read.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btRaycastVehicle::btVehicleTuning tuning_;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster_;
    std::vector<std::unique_ptr<Mesh>> meshes_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btHingeConstraint>> joints_;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles_;
    std::vector<float> torque_, steer_;
    int step_ = 0;
};

// ramsPerMinute: contacts begun between two cars per minute of play, to show the derby is one.
void BM_EngineDerbyStep(benchmark::State& state) {
    EngineDerby derby;
    // Taken after the constructor, so warm-up rams and steps are left out of the rate.
    const int rams = derby.rams(), steps = derby.steps();
    for (auto _ : state) derby.Step();
    // A minute is 60 / 0.02 = 3000 steps, so 2 rams in 1000 steps give 6 per minute.
    state.counters["ramsPerMinute"] = (derby.rams() - rams) * 3000.0 / (derby.steps() - steps);
}
BENCHMARK(BM_EngineDerbyStep)->Unit(benchmark::kMicrosecond);

// The same world with the bench driving the wheels: the engine's physics step on its own.
void BM_EnginePhysicsStep(benchmark::State& state) {
    EngineDerby derby(Driver::Wheels);
    const int rams = derby.rams(), steps = derby.steps();
    for (auto _ : state) derby.Step();
    state.counters["ramsPerMinute"] = (derby.rams() - rams) * 3000.0 / (derby.steps() - steps);
}
BENCHMARK(BM_EnginePhysicsStep)->Unit(benchmark::kMicrosecond);

// Only the Bullet world is stepped in the loop; the engine derby serves as the source of the copy
// and its cost is not timed. There is no ram counter, since BulletDerby does not track contacts.
void BM_BulletRaycastVehicleDerbyStep(benchmark::State& state) {
    EngineDerby source;
    BulletDerby derby(source);
    for (auto _ : state) derby.Step();
}
BENCHMARK(BM_BulletRaycastVehicleDerbyStep)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
