/*
 * Runs the same two-car crash twice, each time in a new runtime and physics world with a fixed
 * step, and demands equal state hashes and ram counts. The controls depend on the step number
 * alone, so a difference between the runs can come only from the simulation.
 */
#include "PhysicsFixture.h"
#include "engine/physics/Collision.h"

namespace Engine::Testing {
namespace {

class RamCount : public Component {
public:
    explicit RamCount(int* rams) : rams_(rams) {}
    // The ground has no Rigidbody, so wheels or chassis touching it add nothing.
    void OnCollisionEnter(const Collision& c) override { *rams_ += c.rigidbody != nullptr; }

private:
    int* rams_;
};

struct Outcome {
    uint64_t hash;
    int rams;
};

// Two cars drive at each other, crash and push on for a minute, steered by a fixed schedule.
Outcome DerbyRun() {
    Runtime runtime(RuntimeOptions{true, 0.02});
    auto physics = PhysicsWorld::Install(runtime);
    Ground();
    Car a = MakeCar("A", {0.3f, kRideHeight, -15});
    Car b = MakeCar("B", {-0.3f, kRideHeight, 15}, Quaternion::Euler(0, 180, 0));
    int rams = 0;
    a.root->AddComponent<RamCount>(&rams);
    for (int step = 0; step < 3000; ++step) {
        // The schedule repeats every 500 steps, or 10 s. Step 1325 gives 0.65: A still drives
        // while B coasts.
        float phase = static_cast<float>(step % 500) / 500.0f;
        a.SetMotor(phase < 0.7f ? 400.0f : -200.0f);
        b.SetMotor(phase < 0.6f ? 350.0f : 0.0f);
        a.SetSteer(phase < 0.5f ? 0.0f : -15.0f);
        b.SetSteer(phase < 0.5f ? 0.0f : 12.0f);
        b.SetBrakes(phase > 0.9f ? 800.0f : 0.0f);
        runtime.RunFrame();
    }
    return {physics->StateHash(), rams};
}

TEST(PhysicsDeterminism, SameInputsGiveTheSameState) {
    Outcome first = DerbyRun(), second = DerbyRun();
    // Without a ram the comparison would prove little.
    EXPECT_GT(first.rams, 0);
    EXPECT_EQ(first.rams, second.rams);
    EXPECT_EQ(first.hash, second.hash);
}

}  // namespace
}  // namespace Engine::Testing
