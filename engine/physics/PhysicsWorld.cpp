/*
 * Ties one physics simulation to a Runtime and makes it reachable globally. Install creates the
 * world, registers it as a system and adds existing components; afterwards Simulate steps it and
 * PollInput blends interpolated poses. The caller owns the result, and the global pointer only
 * observes it.
 */
#include "engine/physics/PhysicsWorld.h"

#include <stdexcept>

#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Simulation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace Engine {
namespace {
PhysicsWorld* g_physics = nullptr;
}

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(&runtime), simulation_(std::make_unique<PhysicsDetail::Simulation>()) {}

std::unique_ptr<PhysicsWorld> PhysicsWorld::Install(Runtime& runtime) {
    if (g_physics) throw std::logic_error("a PhysicsWorld is already installed");
    std::unique_ptr<PhysicsWorld> physics(new PhysicsWorld(runtime));
    g_physics = physics.get();
    runtime.AddSystem(g_physics);
    // Components made before the world existed join it now, in creation order.
    runtime.world().ForEachObject([&](GameObject& go) {
        // Inactive objects, disabled components and those about to be destroyed are left out.
        if (!go.activeInHierarchy()) return;
        for (auto& c : go.components()) {
            if (!c->enabled() || c->IsDestroyPending()) continue;
            if (auto* body = dynamic_cast<Rigidbody*>(c.get())) physics->simulation_->Add(*body);
            else if (auto* collider = dynamic_cast<Collider*>(c.get())) physics->simulation_->Add(*collider);
            else if (auto* joint = dynamic_cast<HingeJoint*>(c.get())) physics->simulation_->Add(*joint);
        }
    });
    return physics;
}

PhysicsWorld* PhysicsWorld::Current() { return g_physics; }

PhysicsWorld& PhysicsWorld::Get() {
    if (!g_physics) throw std::logic_error("no PhysicsWorld installed");
    return *g_physics;
}

PhysicsWorld::~PhysicsWorld() {
    // The runtime may already be gone or replaced; unregistering only from the current one avoids
    // using a dangling pointer.
    if (Runtime::Current() == runtime_) runtime_->RemoveSystem(this);
    // The simulation is torn down while g_physics still points at this world.
    simulation_.reset();
    if (g_physics == this) g_physics = nullptr;
}

Vector3 PhysicsWorld::gravity() const { return simulation_->gravity(); }
void PhysicsWorld::SetGravity(const Vector3& gravity) { simulation_->SetGravity(gravity); }

void PhysicsWorld::Simulate(float fixedDeltaTime) { simulation_->Step(fixedDeltaTime); }

void PhysicsWorld::PollInput() {
    const TimeState& time = runtime_->time();
    if (time.fixedDeltaTime <= 0.0f || !simulation_->HasInterpolatedBodies()) return;
    // The leftover time as a share of a step is the blend factor: 0.005 s of a 0.02 s step gives
    // 0.25.
    simulation_->Interpolate(static_cast<float>(time.accumulator / time.fixedDeltaTime));
}

uint64_t PhysicsWorld::StateHash() const { return simulation_->StateHash(); }
int PhysicsWorld::bodyCount() const { return simulation_->bodyCount(); }

}  // namespace Engine
