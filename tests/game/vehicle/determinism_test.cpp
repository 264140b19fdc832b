// Same inputs, same world: a minute of four cars driving and ramming each other in a walled box
// ends with every body bit for bit where it was in another run.
#include <cmath>
#include <memory>

#include "engine/physics/Collision.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace Quarlow::Projects::Ironhowl::Vehicle::Testing {
namespace {

using Engine::Vector3;

class RamCounter final : public Engine::Component {
public:
    explicit RamCounter(int* rams) : rams_(rams) {}
    void OnCollisionEnter(const Engine::Collision& collision) override {
        if (collision.gameObject && collision.gameObject->GetComponent<VeltraCarControllerV2>()) ++*rams_;
    }

private:
    int* rams_;
};

struct DerbyResult {
    uint64_t hash;
    int rams;
};

DerbyResult Derby(int steps) {
    Engine::Runtime runtime(Engine::RuntimeOptions{true, 0.02});
    auto physics = Engine::PhysicsWorld::Install(runtime);
    Engine::InputSystem input;
    runtime.AddSystem(&input);
    Engine::Testing::Ground();
    AddSkidmarks();
    for (int side = 0; side < 4; ++side) {
        const Engine::Quaternion turn = Engine::Quaternion::Euler(0, 90.0f * side, 0);
        Engine::Testing::Box("Wall", turn * Vector3(0, 1, 25), {52, 2, 1}, 0.0f, turn);
    }
    int rams = 0;
    for (int i = 0; i < 4; ++i) {
        const Engine::Quaternion facing = Engine::Quaternion::Euler(0, 90.0f * i + 180.0f, 0);
        VeltraCarControllerV2* car = BuildCar("Car" + std::to_string(i), facing * Vector3(0, 0, -15), {}, facing);
        car->gameObject()->AddComponent<RamCounter>(&rams);
    }
    input.SetAxisOverride("Vertical", 1.0f);
    for (int step = 0; step < steps; ++step) {
        // Straight at each other first, then weave, backing off now and then, so they keep meeting.
        input.SetAxisOverride("Horizontal", step < 300 ? 0.0f : 0.4f * std::sin(step * 0.013f));
        if (step % 500 == 400) input.SetAxisOverride("Vertical", -1.0f);
        if (step % 500 == 0) input.SetAxisOverride("Vertical", 1.0f);
        runtime.RunFrame();
    }
    DerbyResult result{physics->StateHash(), rams};
    runtime.RemoveSystem(&input);
    return result;
}

TEST(VehicleDeterminism, AMinuteOfDrivingWithContactsRepeatsBitForBit) {
    const DerbyResult first = Derby(3000);
    const DerbyResult second = Derby(3000);
    EXPECT_GT(first.rams, 4) << "the cars met";
    EXPECT_EQ(first.rams, second.rams);
    EXPECT_EQ(first.hash, second.hash);
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Vehicle::Testing
