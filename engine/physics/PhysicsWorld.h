#pragma once
// The physics simulation of a Runtime: one Bullet world stepped once per fixed step with exactly
// that step (deterministic: same inputs, same creation order, same results). Each step: physics
// components are brought in line with their objects (code moves teleport bodies), wheels push
// their bodies, the simulation runs, dynamic bodies write their poses back, broken joints and
// contacts that began are reported to the components.
#include <cstdint>
#include <memory>

#include "engine/core/Vector3.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

namespace PhysicsDetail {
class Simulation;
}

class PhysicsWorld final : public EngineSystem {
public:
    // Creates the world for `runtime` and picks up physics components that already exist. Keep
    // the result for as long as the runtime runs physics; destroying it uninstalls it.
    static std::unique_ptr<PhysicsWorld> Install(Runtime& runtime);
    static PhysicsWorld* Current();
    static PhysicsWorld& Get();

    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);

    void Simulate(float fixedDeltaTime) override;
    // Places interpolated bodies between their last two steps before the frame's hooks run.
    void PollInput() override;

    // Hash of every body's position, rotation and velocities, bit for bit (for tests).
    uint64_t StateHash() const;
    int bodyCount() const;

private:
    explicit PhysicsWorld(Runtime& runtime);
    Runtime* runtime_;
    std::unique_ptr<PhysicsDetail::Simulation> simulation_;
};

}  // namespace Engine
