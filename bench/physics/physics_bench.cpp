// Cost of one 0.02 s physics step of a six-car derby: the engine's world (Bullet bodies, the
// engine's ray-cast wheels) next to a plain Bullet world of the same bodies on btRaycastVehicle
// wheels, and the 24 plain world ray casts such wheels would cost on their own.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "arena.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/runtime/GameObject.h"

namespace {

using namespace Engine;
using namespace Bench;

constexpr float kStep = 0.02f;
constexpr float kMotor = 800.0f;  // N·m on each rear wheel at full throttle
constexpr int kWarmUpSteps = 150;
// Low, as car templates set it, so rams push cars about more than they roll them.
constexpr Vector3 kCenterOfMass{0, 0.0f, 0};
constexpr float kForceHeight = 0.4f;  // above the tyre's base at rest

// Each wall is its centre, then its full size: kWallHeight 2 around y = 1 spans 0 to 2.
const Vector3 kWalls[4][2] = {{{0, 1, kArenaHalf}, {2 * kArenaHalf, kWallHeight, 1}},
                              {{0, 1, -kArenaHalf}, {2 * kArenaHalf, kWallHeight, 1}},
                              {{kArenaHalf, 1, 0}, {1, kWallHeight, 2 * kArenaHalf}},
                              {{-kArenaHalf, 1, 0}, {1, kWallHeight, 2 * kArenaHalf}}};
// Front left, front right, rear left, rear right. Both derbies rely on this order: wheels 0 and 1
// steer, 2 and 3 drive.
const Vector3 kWheelMounts[4] = {{-kWheelX, 0, kWheelZ}, {kWheelX, 0, kWheelZ}, {-kWheelX, 0, -kWheelZ}, {kWheelX, 0, -kWheelZ}};

// Counts the contacts a car begins with another car (once per pair: both cars hear of it).
class RamCounter final : public Component {
public:
    explicit RamCounter(int* rams) : rams_(rams) {}
    void OnCollisionEnter(const Collision& collision) override {
        // Floor and walls have no rigidbody, so they drop out here. Of two cars with IDs 10 and 12
        // only car 10 counts, as the other's ID is the larger.
        if (collision.rigidbody && collision.gameObject->GetInstanceID() > gameObject()->GetInstanceID()) ++*rams_;
    }

private:
    int* rams_;
};

// The derby on the engine's own components. Each Step sets the wheels from Drive and then advances
// the physics world directly, without a whole runtime frame.
class EngineDerby {
public:
    EngineDerby() : runtime_(RuntimeOptions{true, kStep}), physics_(PhysicsWorld::Install(runtime_)) {
        FloorMesh floor = MakeFloor();
        auto mesh = std::make_shared<CollisionMesh>();
        mesh->vertices = floor.vertices;
        mesh->indices = floor.indices;
        GameObject::Create("Floor")->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
        for (const auto& wall : kWalls) {
            GameObject* go = GameObject::Create("Wall");
            go->transform()->SetPosition(wall[0]);
            go->AddComponent<BoxCollider>()->SetSize(wall[1]);
        }
        auto hull = std::make_shared<CollisionMesh>();
        hull->vertices = CarHull();
        hull->indices = {0, 1, 2};
        for (int i = 0; i < kCars; ++i) {
            Car car;
            car.root = GameObject::Create("Car");
            car.root->SetLayer(Layers::Vehicle);
            car.root->transform()->SetPositionAndRotation(StartPosition(i), Quaternion::Euler(0, StartYaw(i), 0));
            auto* collider = car.root->AddComponent<MeshCollider>();
            collider->SetConvex(true);
            collider->SetSharedMesh(hull);
            car.body = car.root->AddComponent<Rigidbody>();
            car.body->SetMass(kCarMass);
            car.body->SetCenterOfMass(kCenterOfMass);
            car.root->AddComponent<RamCounter>(&rams_);
            for (int w = 0; w < 4; ++w) {
                GameObject* go = GameObject::Create("Wheel");
                go->SetLayer(Layers::Wheel);
                go->transform()->SetParent(car.root->transform(), false);
                go->transform()->SetLocalPosition(kWheelMounts[w]);
                car.wheels[w] = go->AddComponent<WheelCollider>();
                car.wheels[w]->radius = kWheelRadius;
                car.wheels[w]->suspensionDistance = kSuspension;
                // Tyre forces just below the centre of mass, as btRaycastVehicle's roll influence
                // of 0.1 does: hard turns lean the car instead of rolling it.
                car.wheels[w]->forceAppPointDistance = kForceHeight;
            }
            cars_.push_back(car);
        }
        // 150 steps are 3 s of play, so timing starts in a running derby and not with the cars at
        // their start positions. step_ and rams_ already include this part.
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }

    void Step() {
        // Every car is steered before the world moves, so hunter and prey are read from the same
        // instant whatever the car's number.
        for (int i = 0; i < kCars; ++i) {
            Car& car = cars_[static_cast<size_t>(i)];
            Transform* t = car.root->transform();
            DriverInput in = Drive(i, step_, t->position(), t->forward(), car.body->velocity().magnitude(),
                                   cars_[static_cast<size_t>(Prey(i))].root->transform()->position());
            car.wheels[2]->motorTorque = car.wheels[3]->motorTorque = in.throttle * kMotor;
            car.wheels[0]->steerAngle = car.wheels[1]->steerAngle = in.steer;
        }
        physics_->Simulate(kStep);
        ++step_;
    }
    int steps() const { return step_; }
    int rams() const { return rams_; }

private:
    struct Car {
        GameObject* root;
        Rigidbody* body;
        WheelCollider* wheels[4];
    };
    Runtime runtime_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::vector<Car> cars_;
    int step_ = 0;
    int rams_ = 0;
};

// The same floor, walls and cars built straight on Bullet, which keeps plain pointers to shapes,
// bodies and vehicles. This class owns all of them and must keep them alive while the world uses
// them.
class BulletDerby {
public:
    BulletDerby() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        // Bullet's triangle array points into these vectors instead of copying them, so the floor
        // is a member and must not be resized afterwards.
        floor_ = MakeFloor();
        floorMesh_ = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(floor_.indices.size() / 3), reinterpret_cast<int*>(floor_.indices.data()), static_cast<int>(3 * sizeof(uint32_t)),
            static_cast<int>(floor_.vertices.size()), &floor_.vertices[0].x, static_cast<int>(sizeof(Vector3)));
        floorShape_ = std::make_unique<btBvhTriangleMeshShape>(floorMesh_.get(), true);
        AddStatic(floorShape_.get(), btTransform::getIdentity());
        for (const auto& wall : kWalls) {
            // btBoxShape takes half extents, while kWalls holds full sizes: a 2 m high wall passes
            // 1.
            shapes_.push_back(std::make_unique<btBoxShape>(btVector3(wall[1].x, wall[1].y, wall[1].z) * 0.5f));
            AddStatic(shapes_.back().get(), btTransform(btQuaternion::getIdentity(), btVector3(wall[0].x, wall[0].y, wall[0].z)));
        }
        hull_ = std::make_unique<btConvexHullShape>();
        // false leaves the hull's bounding box unrefreshed after each point; recalcLocalAabb below
        // does it once for all 16.
        for (const Vector3& p : CarHull()) hull_->addPoint(btVector3(p.x, p.y, p.z), false);
        hull_->setMargin(0.01f);  // as the engine builds its hulls
        hull_->recalcLocalAabb();
        btVector3 com(kCenterOfMass.x, kCenterOfMass.y, kCenterOfMass.z);
        // A Bullet body's origin is its centre of mass, so the hull is wrapped in a compound and
        // moved by -com. The start position adds com and the wheel mounts subtract it for the same
        // reason. A com 0.2 below the car's origin would lift the hull by 0.2 within the body.
        compound_ = std::make_unique<btCompoundShape>(true, 1);
        compound_->addChildShape(btTransform(btQuaternion::getIdentity(), -com), hull_.get());
        btVector3 inertia;
        compound_->calculateLocalInertia(kCarMass, inertia);
        raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(&world_);
        btRaycastVehicle::btVehicleTuning tuning;
        for (int i = 0; i < kCars; ++i) {
            Vector3 p = StartPosition(i);
            btTransform start(btQuaternion(btVector3(0, 1, 0), StartYaw(i) * Mathf::Deg2Rad), btVector3(p.x, p.y, p.z) + com);
            bodies_.push_back(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(kCarMass, nullptr, compound_.get(), inertia)));
            btRigidBody* body = bodies_.back().get();
            body->setWorldTransform(start);
            // A body put to sleep would stop responding to its wheels, and sleeping cars would
            // make the steps look cheaper than a moving derby's.
            body->setActivationState(DISABLE_DEACTIVATION);
            world_.addRigidBody(body);
            vehicles_.push_back(std::make_unique<btRaycastVehicle>(tuning, body, raycaster_.get()));
            btRaycastVehicle* vehicle = vehicles_.back().get();
            // Right is x, up is y and forward is z, as in the engine; Bullet's vehicle defaults to
            // z up.
            vehicle->setCoordinateSystem(0, 1, 2);
            for (int w = 0; w < 4; ++w) {
                btVector3 mount(kWheelMounts[w].x, kWheelMounts[w].y, kWheelMounts[w].z);
                // The mount is relative to the centre of mass; then come the suspension direction
                // (down) and the axle. w < 2 marks the front pair.
                btWheelInfo& wheel = vehicle->addWheel(mount - com, btVector3(0, -1, 0), btVector3(-1, 0, 0), kSuspension, kWheelRadius, tuning, w < 2);
                wheel.m_suspensionStiffness = 20.0f;
                wheel.m_wheelsDampingRelaxation = 2.3f;
                wheel.m_wheelsDampingCompression = 4.4f;
                wheel.m_frictionSlip = 1.5f;
                wheel.m_maxSuspensionForce = 20000.0f;
            }
            world_.addAction(vehicle);
        }
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }

    // The vehicles and bodies are declared after world_ and so are destroyed before it. Removing
    // them first keeps the world from holding dead pointers when its own turn comes.
    ~BulletDerby() {
        for (auto& vehicle : vehicles_) world_.removeAction(vehicle.get());
        for (auto& body : bodies_) world_.removeRigidBody(body.get());
        for (auto& object : statics_) world_.removeRigidBody(object.get());
    }

    void Step() {
        for (int i = 0; i < kCars; ++i) {
            btRaycastVehicle& vehicle = *vehicles_[static_cast<size_t>(i)];
            const btTransform& t = vehicle.getChassisWorldTransform();
            btVector3 f = t.getBasis().getColumn(2);
            const btVector3& prey = vehicles_[static_cast<size_t>(Prey(i))]->getChassisWorldTransform().getOrigin();
            DriverInput in = Drive(i, step_, {t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z()}, {f.x(), f.y(), f.z()},
                                   vehicle.getRigidBody()->getLinearVelocity().length(), {prey.x(), prey.y(), prey.z()});
            // Bullet takes a force at the tyre where the engine takes a torque: 800 N·m over a
            // radius of 0.35 m is about 2286 N per rear wheel at full throttle.
            for (int w = 2; w < 4; ++w) vehicle.applyEngineForce(in.throttle * kMotor / kWheelRadius, w);
            // A turn about up by a positive angle takes +Z towards +X in both: right.
            for (int w = 0; w < 2; ++w) vehicle.setSteeringValue(in.steer * Mathf::Deg2Rad, w);
        }
        // One substep of exactly kStep per call. With Bullet's default of 1/60 s, 0.02 s would not
        // divide evenly and a call would no longer be one whole step.
        world_.stepSimulation(kStep, 1, kStep);
        ++step_;
    }
    int steps() const { return step_; }
    // Contacts begun between two cars since the last call.
    int NewRams() {
        std::vector<std::pair<const void*, const void*>> touching;
        for (int m = 0; m < dispatcher_.getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(m);
            // A manifold can outlast the touch while the two bodies' bounding boxes still overlap,
            // so only those with contact points count. The lower address goes first, so the same
            // two cars always give the same pair.
            if (manifold->getNumContacts() > 0 && IsCar(manifold->getBody0()) && IsCar(manifold->getBody1()))
                touching.emplace_back(std::min<const void*>(manifold->getBody0(), manifold->getBody1()),
                                      std::max<const void*>(manifold->getBody0(), manifold->getBody1()));
        }
        int fresh = 0;
        // A pair counts only in the call where it newly appears: touching through steps 5 to 8
        // gives 1 at step 5 and 0 after it, while parting and meeting again counts anew.
        for (auto& pair : touching) fresh += std::find(touchingBefore_.begin(), touchingBefore_.end(), pair) == touchingBefore_.end();
        touchingBefore_ = std::move(touching);
        return fresh;
    }

    // The ground rays of 24 wheels as plain world ray casts, as btRaycastVehicle makes them.
    int CastWheelRays() {
        // Reads the wheel positions as the last step left them and moves nothing, so repeated
        // calls cast the same rays. Each is 0.2 + 0.35 = 0.55 m long.
        int hits = 0;
        for (auto& vehicle : vehicles_)
            for (int w = 0; w < vehicle->getNumWheels(); ++w) {
                const btWheelInfo& wheel = vehicle->getWheelInfo(w);
                btVector3 from = wheel.m_raycastInfo.m_hardPointWS;
                btVector3 to = from + wheel.m_raycastInfo.m_wheelDirectionWS * (kSuspension + kWheelRadius);
                btCollisionWorld::ClosestRayResultCallback ray(from, to);
                world_.rayTest(from, to, ray);
                hits += ray.hasHit();
            }
        return hits;
    }

private:
    bool IsCar(const btCollisionObject* object) const {
        for (auto& body : bodies_)
            if (body.get() == object) return true;
        return false;
    }
    // Static rigid bodies: btRaycastVehicle only stands on rigid bodies.
    void AddStatic(btCollisionShape* shape, const btTransform& pose) {
        // Zero mass makes the body static. The pose is set before the body is added, so the
        // broadphase gets its bounding box in the right place.
        statics_.push_back(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, shape)));
        statics_.back()->setWorldTransform(pose);
        world_.addRigidBody(statics_.back().get());
    }

    // The order matters: dispatcher_ is built on config_, and world_ on all four above it;
    // destruction runs the other way.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    FloorMesh floor_;
    std::unique_ptr<btTriangleIndexVertexArray> floorMesh_;
    std::unique_ptr<btBvhTriangleMeshShape> floorShape_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> statics_;
    std::unique_ptr<btConvexHullShape> hull_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles_;
    std::vector<std::pair<const void*, const void*>> touchingBefore_;
    int step_ = 0;
};

// ramsPerMinute: contacts begun between two cars per minute of play, to show the derby is one.
void BM_EngineDerbyStep(benchmark::State& state) {
    EngineDerby derby;
    int rams = derby.rams(), steps = derby.steps();
    for (auto _ : state) derby.Step();
    // At 0.02 s a step, a minute is 3000 steps: 5 rams in 6000 steps give 2.5. Subtracting the
    // starting values leaves the warm-up out.
    state.counters["ramsPerMinute"] = (derby.rams() - rams) * 3000.0 / (derby.steps() - steps);
}
BENCHMARK(BM_EngineDerbyStep)->Unit(benchmark::kMicrosecond);

void BM_BulletRaycastVehicleDerbyStep(benchmark::State& state) {
    BulletDerby derby;
    int64_t rams = 0, steps = 0;
    for (auto _ : state) {
        derby.Step();
        // Runs after each step, since it compares with its previous call and longer gaps would
        // miss short contacts. It sits inside the timed loop, so its cost is part of the figure.
        rams += derby.NewRams();
        ++steps;
    }
    state.counters["ramsPerMinute"] = static_cast<double>(rams) * 3000.0 / static_cast<double>(steps);
}
BENCHMARK(BM_BulletRaycastVehicleDerbyStep)->Unit(benchmark::kMicrosecond);

void BM_Bullet24WheelWorldRays(benchmark::State& state) {
    BulletDerby derby;
    for (auto _ : state) benchmark::DoNotOptimize(derby.CastWheelRays());
}
BENCHMARK(BM_Bullet24WheelWorldRays)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
