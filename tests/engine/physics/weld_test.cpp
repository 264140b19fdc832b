// A part held shut by a locked hinge rides inside its car's body; anything that lets or makes it
// move on its own gives it back its own body on the joint.
#include <functional>

#include "PhysicsFixture.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"

namespace Engine::Testing {
namespace {

class HitLog : public Component {
public:
    void OnCollisionEnter(const Collision& c) override { hits.push_back({c.gameObject, c.rigidbody, c.collider}); }
    struct Hit {
        GameObject* object;
        Rigidbody* body;
        Collider* collider;
    };
    std::vector<Hit> hits;
};

// A 1000 kg car body in still air with a 20 kg door on its right side, hinged at the door's front
// edge on a vertical axis and locked shut, as the car templates make them.
struct Rig {
    GameObject* car;
    Rigidbody* carBody;
    GameObject* door;
    Rigidbody* doorBody;
    HingeJoint* hinge;
    Vector3 DoorInCar() const { return car->transform()->InverseTransformPoint(door->transform()->position()); }
};

const Vector3 kDoorInCar(0.95f, 0, 0.5f);

Rig MakeRig(const Vector3& at) {
    Rig rig{};
    rig.car = Box("Car", at, {1.8f, 1, 4}, 1000.0f);
    rig.carBody = rig.car->GetComponent<Rigidbody>();
    rig.door = Box("Door", at + kDoorInCar, {0.1f, 0.8f, 1}, 20.0f);
    rig.door->transform()->SetParent(rig.car->transform());
    rig.doorBody = rig.door->GetComponent<Rigidbody>();
    rig.hinge = rig.door->AddComponent<HingeJoint>();
    rig.hinge->SetConnectedBody(rig.carBody);
    rig.hinge->SetAnchor({0, 0, 0.5f});
    rig.hinge->SetAxis(Vector3::up);
    rig.hinge->SetLimits({0, 0, 0});
    rig.hinge->SetUseLimits(true);
    return rig;
}

class WeldTest : public PhysicsTest {
protected:
    WeldTest() { physics_->SetGravity(Vector3::zero); }
};

TEST_F(WeldTest, ALockedPartMovesWithItsCarAsOneBody) {
    const Rig rig = MakeRig({0, 5, 0});
    Frames(1);
    rig.carBody->AddForce({1020, 0, 0}, ForceMode::Impulse);
    rig.carBody->AddTorque({0, 300, 0}, ForceMode::Impulse);
    Seconds(1.0);
    EXPECT_NEAR(rig.carBody->velocity().x, 1.0f, 0.05f) << "the door's mass moves with the car";
    EXPECT_NEAR((rig.DoorInCar() - kDoorInCar).magnitude(), 0.0f, 1e-4f);
    EXPECT_EQ(rig.hinge->angle(), 0.0f);
    const Vector3 spin = rig.carBody->angularVelocity();
    EXPECT_GT(spin.y, 0.1f);
    EXPECT_NEAR((rig.doorBody->angularVelocity() - spin).magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((rig.doorBody->velocity() - rig.carBody->GetPointVelocity(rig.doorBody->worldCenterOfMass())).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((rig.doorBody->position() - rig.door->transform()->position()).magnitude(), 0.0f, 1e-4f);

    // A push on the door is a push on the car, at the door.
    const Vector3 before = rig.carBody->velocity();
    rig.doorBody->AddForce({0, 0, 102}, ForceMode::Impulse);
    Frames(1);
    EXPECT_NEAR(rig.carBody->velocity().z - before.z, 0.1f, 0.01f);
}

TEST_F(WeldTest, ContactsOnALockedPartNameThePartAndReachIt) {
    const Rig rig = MakeRig({0, 5, 0});
    auto* doorLog = rig.door->AddComponent<HitLog>();
    auto* carLog = rig.car->AddComponent<HitLog>();
    GameObject* ball = Box("Ball", {3, 5, 0.5f}, {0.5f, 0.5f, 0.5f}, 50.0f);
    auto* ballLog = ball->AddComponent<HitLog>();
    ball->GetComponent<Rigidbody>()->SetVelocity({-5, 0, 0});
    Seconds(1.0);
    ASSERT_EQ(ballLog->hits.size(), 1u);
    EXPECT_EQ(ballLog->hits[0].object, rig.door);
    EXPECT_EQ(ballLog->hits[0].body, rig.doorBody);
    EXPECT_EQ(ballLog->hits[0].collider, rig.door->GetComponent<Collider>());
    ASSERT_EQ(doorLog->hits.size(), 1u);
    EXPECT_EQ(doorLog->hits[0].object, ball);
    EXPECT_TRUE(carLog->hits.empty()) << "the car's own hull was not touched";
    EXPECT_LT(rig.carBody->velocity().x, -0.1f) << "the knock moved the car";
}

// Each way a part is let go. Afterwards it has its own body again, carried on at the speed its
// car gave it; a push on the part alone then swings it, is held by the shut joint, or sends it off.
TEST_F(WeldTest, LettingThePartGoGivesItItsOwnBodyAtTheSpeedItWasCarried) {
    enum class After { Swings, HeldShut, FliesOff };
    struct Release {
        const char* what;
        std::function<void(const Rig&)> act;
        After after;
    };
    const Release releases[] = {
        {"limits opened", [](const Rig& r) { r.hinge->SetLimits({-70, 70, 0}); }, After::Swings},
        {"made breakable", [](const Rig& r) { r.hinge->SetBreakForce(1e6f); }, After::HeldShut},
        {"part's velocity set by code", [](const Rig& r) { r.doorBody->SetVelocity({0, 0, 4}); }, After::HeldShut},
        {"joint removed", [](const Rig& r) { Object::DestroyImmediate(r.hinge); }, After::FliesOff},
        {"taken off the car", [](const Rig& r) {
             Object::DestroyImmediate(r.hinge);
             r.door->transform()->SetParent(nullptr);
         }, After::FliesOff},
    };
    float x = 0.0f;
    for (const Release& release : releases) {
        SCOPED_TRACE(release.what);
        const Rig rig = MakeRig({x += 20.0f, 5, 0});
        rig.carBody->SetVelocity({0, 0, 4});
        Frames(1);
        release.act(rig);
        Frames(1);
        EXPECT_NEAR(rig.doorBody->velocity().z, 4.0f, 0.1f) << "carried along, not stopped";
        const Vector3 carSpeed = rig.carBody->velocity();
        rig.doorBody->AddForce({20, 0, 0}, ForceMode::Impulse);
        Seconds(0.5);
        const float away = (rig.DoorInCar() - kDoorInCar).magnitude();
        switch (release.after) {
            case After::Swings:
                EXPECT_GT(std::fabs(rig.hinge->angle()), 5.0f);
                EXPECT_LT(away, 0.6f);
                break;
            case After::HeldShut:
                EXPECT_LT(std::fabs(rig.hinge->angle()), 1.0f);
                EXPECT_LT(away, 0.02f);
                break;
            case After::FliesOff: EXPECT_GT(away, 0.3f); break;
        }
        const float shared = (rig.carBody->velocity() - carSpeed).magnitude();
        EXPECT_EQ(shared < 0.01f, release.after == After::FliesOff) << "only a part still on the car pulls it along";
    }
}

}  // namespace
}  // namespace Engine::Testing
