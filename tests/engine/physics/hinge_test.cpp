/*
 * Hangs a door on a hinge fixed to the world and checks that the joint carries its weight, stops
 * at its limits, measures its angle with the right sign and lets go when overloaded or destroyed.
 * The fixture configures the hinge before the first step, so each test starts from the same pose
 * at angle 0. With no ground in the scene, a door below y = 0 shows that the joint no longer holds
 * it.
 */
#include "PhysicsFixture.h"
#include "engine/physics/HingeJoint.h"

namespace Engine::Testing {
namespace {

class BreakLog : public Component, public JointBreakListener {
public:
    void OnJointBreak(float force) override { forces.push_back(force); }
    std::vector<float> forces;
};

// A 20 kg door, 1 m wide, hinged at its left edge on a vertical axis to the world.
class HingeTest : public PhysicsTest {
protected:
    HingeTest() {
        door_ = Box("Door", {0.5f, 1.5f, 0}, {1, 2, 0.1f}, 20.0f);
        hinge_ = door_->AddComponent<HingeJoint>();
        // In the door's own space: from the centre at x = 0.5 this puts the hinge line at world x
        // = 0.
        hinge_->SetAnchor({-0.5f, 0, 0});
        hinge_->SetAxis(Vector3::up);
        hinge_->SetLimits({-30.0f, 60.0f, 0.0f});
        hinge_->SetUseLimits(true);
        body_ = door_->GetComponent<Rigidbody>();
    }
    GameObject* door_;
    HingeJoint* hinge_;
    Rigidbody* body_;
};

TEST_F(HingeTest, HoldsTheDoorAndKeepsItWithinItsLimits) {
    Seconds(2.0);
    EXPECT_NEAR(door_->transform()->position().y, 1.5f, 0.01f);  // hangs, does not fall
    EXPECT_NEAR(hinge_->angle(), 0.0f, 0.5f);

    struct Push {
        float torque;
        float expectedAngle;
    };
    // Both pushes act on the same door, so the second starts near 60 degrees and has to swing it
    // through about 90 to reach the other limit.
    for (Push push : {Push{400.0f, 60.0f}, Push{-400.0f, -30.0f}}) {
        for (int i = 0; i < 50; ++i) {
            body_->AddTorque(Vector3::up * push.torque);
            Frames(1);
        }
        EXPECT_NEAR(hinge_->angle(), push.expectedAngle, 3.0f);
        // The edge on the hinge stays where it was.
        EXPECT_NEAR((door_->transform()->TransformPoint({-0.5f, 0, 0}) - Vector3(0, 1.5f, 0)).magnitude(), 0.0f, 0.02f);
    }
}

TEST_F(HingeTest, AngleGrowsWithTurnAboutTheAxis) {
    hinge_->SetUseLimits(false);
    body_->AddTorque(Vector3::up * 5.0f, ForceMode::Impulse);
    Seconds(0.3);
    EXPECT_GT(hinge_->angle(), 5.0f);
    // Measures the turn from the transform as well, so a wrong sign in angle() cannot pass.
    EXPECT_GT(Vector3::SignedAngle(Vector3::right, door_->transform()->right(), Vector3::up), 5.0f);
}

TEST_F(HingeTest, AHardKnockBreaksAWeakJointAndTellsTheObject) {
    auto* log = door_->AddComponent<BreakLog>();
    hinge_->SetBreakForce(500.0f);  // above its 196 N weight
    Seconds(0.5);
    EXPECT_TRUE(log->forces.empty());  // its own weight does not break it
    // Holding the edge against this takes about a quarter of the impulse, 100 N s, which within
    // one 0.02 s step is some 5000 N, far above the limit.
    body_->AddForce({0, 0, 400.0f}, ForceMode::Impulse);
    Frames(1);
    ASSERT_EQ(log->forces.size(), 1u);
    EXPECT_GT(log->forces[0], 500.0f);
    // The hook arrives in the frame of the break; the component's removal is checked one frame
    // later.
    Frames(1);
    EXPECT_EQ(door_->GetComponent<HingeJoint>(), nullptr);
    Seconds(1.0);
    EXPECT_LT(door_->transform()->position().y, 0.0f);  // falls free
    EXPECT_EQ(log->forces.size(), 1u);
}

TEST_F(HingeTest, DestroyingTheJointFreesTheBody) {
    Seconds(0.5);
    Object::Destroy(hinge_);
    Seconds(1.0);
    EXPECT_LT(door_->transform()->position().y, 0.0f);
}

}  // namespace
}  // namespace Engine::Testing
