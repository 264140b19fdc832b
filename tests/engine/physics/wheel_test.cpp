/*
 * Puts sprung cars on flat or tilted ground and checks that their wheels carry, hold, drive, brake
 * and steer them plausibly. MakeCar places a car at kRideHeight above the surface, the tests set
 * motor, brake or steer values, and the fixture advances time. Tests that measure standstill first
 * let the springs settle, then take a reference position and compare later positions with it.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace Engine::Testing {
namespace {

class WheelTest : public PhysicsTest {
protected:
    // Largest distance from `start` over `seconds`, sampled every step.
    float Drift(const Car& car, const Vector3& start, double seconds) {
        float worst = 0.0f;
        // 30 seconds make 1500 frames. The maximum is kept instead of the final distance, so a car
        // that creeps away and comes back is still caught.
        for (int i = 0; i < static_cast<int>(seconds / 0.02); ++i) {
            Frames(1);
            worst = std::max(worst, Vector3::Distance(car.root->transform()->position(), start));
        }
        return worst;
    }
    // Length of the whole velocity, so bouncing and sideways sliding count as well as driving.
    static float Speed(const Car& car) { return car.body->velocity().magnitude(); }
};

TEST_F(WheelTest, ParkedOnFlatGroundItStandsStill) {
    Ground();
    Car car = MakeCar("Car", {0, kRideHeight, 0});
    Seconds(3.0);  // settle on the springs
    Vector3 start = car.root->transform()->position();
    EXPECT_NEAR(start.y, kRideHeight, 0.02f);  // rests at the springs' target position
    EXPECT_LT(Drift(car, start, 30.0), 0.01f);
    EXPECT_LT(Quaternion::Angle(car.root->transform()->rotation(), Quaternion::identity), 0.2f);
    for (WheelCollider* w : car.wheels) {
        EXPECT_TRUE(w->isGrounded());
        EXPECT_NEAR(w->sprungMass(), 300.0f, 1.0f);
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        // A car at rest presses each wheel down with the weight it carries: 300 kg · 9.81 = 2943
        // N, checked to about 2%.
        EXPECT_NEAR(hit.force, 300.0f * 9.81f, 60.0f);
        // The ground's depth below the wheel centre, as its own space sees the contact.
        EXPECT_NEAR(w->groundDistance(), -w->transform()->InverseTransformPoint(hit.point).y, 1e-4f);
    }
}

TEST_F(WheelTest, HandbrakeHoldsItOnASlope) {
    const Quaternion tilt = Quaternion::Euler(-15, 0, 0);  // rises towards +Z
    Ground(Vector3::zero, tilt);
    // Rotating the offset as well moves the car out along the slope's normal, so all its wheels
    // start at the same height above the tilted surface.
    Car car = MakeCar("Car", tilt * Vector3(0, kRideHeight, 0), tilt);
    car.SetBrakes(2000.0f);
    Seconds(3.0);
    // Taken only after settling, so that the springs' first compression does not count as creep.
    Vector3 start = car.root->transform()->position();
    EXPECT_LT(Drift(car, start, 30.0), 0.02f);
}

// The locked rear tyres take the whole downhill pull (their grip, about half the weight, is
// well above the pull on 15°) while the front wheels roll freely.
TEST_F(WheelTest, BrakesOnTheRearWheelsAloneHoldItOnAFifteenDegreeSlope) {
    const Quaternion tilt = Quaternion::Euler(-15, 0, 0);
    Ground(Vector3::zero, tilt);
    Car car = MakeCar("Car", tilt * Vector3(0, kRideHeight, 0), tilt);
    car.wheels[2]->brakeTorque = car.wheels[3]->brakeTorque = 2000.0f;
    Seconds(3.0);
    Vector3 start = car.root->transform()->position();
    EXPECT_LT(Drift(car, start, 30.0), 0.02f);
    EXPECT_NEAR(car.wheels[0]->rpm(), 0.0f, 0.5f);  // the front wheels are free but the car is still
    // A locked wheel has to report zero itself, whereas a free front wheel may keep a trace of
    // motion.
    EXPECT_FLOAT_EQ(car.wheels[2]->rpm(), 0.0f);
}

// Past what the rear tyres' grip can hold (tan θ above about one half) it slides down.
TEST_F(WheelTest, BrakesOnTheRearWheelsAloneLetItSlideOnAThirtyFiveDegreeSlope) {
    // tan 35° is about 0.70, above the one half that the rear tyres can hold; tan 15° is only
    // 0.27.
    const Quaternion tilt = Quaternion::Euler(-35, 0, 0);
    Ground(Vector3::zero, tilt);
    Car car = MakeCar("Car", tilt * Vector3(0, kRideHeight, 0), tilt);
    car.wheels[2]->brakeTorque = car.wheels[3]->brakeTorque = 2000.0f;
    Seconds(3.0);
    // The slope rises towards +Z, so downhill is negative z.
    EXPECT_LT(car.root->transform()->position().z, -1.0f);
}

TEST_F(WheelTest, WithoutBrakesItRollsDownTheSlope) {
    const Quaternion tilt = Quaternion::Euler(-15, 0, 0);
    Ground(Vector3::zero, tilt);
    Car car = MakeCar("Car", tilt * Vector3(0, kRideHeight, 0), tilt);
    Seconds(3.0);
    // Frictionless sliding would cover about 0.5 · 9.81 · sin 15° · 3² = 11 m, so 3 m leaves ample
    // room for settling and for spinning up the wheels.
    EXPECT_LT(car.root->transform()->position().z, -3.0f);
    EXPECT_LT(std::fabs(car.root->transform()->position().x), 0.05f);  // straight down, no sideways creep
}

TEST_F(WheelTest, DroppedFromFiveMetresItSettlesWithoutBouncingAway) {
    Ground();
    Car car = MakeCar("Car", {0, 5.0f + kRideHeight, 0});
    // Start values outside the range of interest, so that the first samples replace them; a
    // negative restedAt means the car has not come to rest yet.
    float lowest = 10.0f, highestAfter = -10.0f;
    double restedAt = -1.0;
    for (int i = 0; i < 400; ++i) {
        Frames(1);
        float y = car.root->transform()->position().y;
        lowest = std::min(lowest, y);
        // Counts only once the car has been below 1 m; otherwise the height it was dropped from
        // would pass for a bounce.
        if (lowest < 1.0f) highestAfter = std::max(highestAfter, y);
        // Keeps the first moment of rest after landing, in seconds. Linear and angular speed must
        // both be low, because a car at the top of a bounce can have almost no velocity while it
        // still rocks.
        if (restedAt < 0 && lowest < 1.0f && Speed(car) < 0.05f && car.body->angularVelocity().magnitude() < 0.05f) restedAt = i * 0.02;
    }
    EXPECT_GE(restedAt, 0.0);
    EXPECT_LT(restedAt, 5.0);
    EXPECT_LT(highestAfter - kRideHeight, 0.5f);
    EXPECT_NEAR(car.root->transform()->position().y, kRideHeight, 0.03f);
    EXPECT_LT(Quaternion::Angle(car.root->transform()->rotation(), Quaternion::identity), 1.0f);
}

TEST_F(WheelTest, DrivesForwardThenBrakesToAStop) {
    Ground();
    Car car = MakeCar("Car", {0, kRideHeight, -80});
    Seconds(1.0);
    car.SetMotor(300.0f);
    Seconds(10.0);
    EXPECT_GT(car.body->velocity().z, 10.0f);
    EXPECT_NEAR(car.root->transform()->position().x, 0.0f, 0.1f);

    // Rolling freely, a front wheel turns at v / (2πr) revolutions per second.
    car.SetMotor(0.0f);
    // Gives the driven wheels time to lose the slip the motor caused before their speed is
    // compared with the car's.
    Frames(10);
    float v = car.body->velocity().z;
    // The factor 60 turns revolutions per second into rpm; the tolerance is 2% of the wheel's own
    // reading.
    EXPECT_NEAR(car.wheels[0]->rpm(), v / (2.0f * Mathf::PI * kWheelRadius) * 60.0f, 0.02f * car.wheels[0]->rpm());

    car.SetBrakes(1500.0f);
    Seconds(5.0);
    EXPECT_LT(Speed(car), 0.05f);
    for (WheelCollider* w : car.wheels) EXPECT_NEAR(w->rpm(), 0.0f, 1.0f);
    Vector3 stopped = car.root->transform()->position();
    Seconds(2.0);
    EXPECT_LT(Vector3::Distance(car.root->transform()->position(), stopped), 0.01f);  // no jitter at a standstill
}

TEST_F(WheelTest, AFrozenCarsWheelsDoNotSpinUpUnderThrottleAndDriveOnceReleased) {
    Ground();
    Car car = MakeCar("Car", {0, kRideHeight, 0});
    Seconds(1.0);
    car.body->SetIsKinematic(true);
    car.SetMotor(300.0f);
    Seconds(5.0);
    for (WheelCollider* w : car.wheels) EXPECT_NEAR(w->rpm(), 0.0f, 1.0f);
    // The motor torque is still set, so the car has to pull away without a new throttle command.
    car.body->SetIsKinematic(false);
    Seconds(3.0);
    EXPECT_GT(car.body->velocity().z, 2.0f);
}

struct SteerCase {
    float steer;
    // Multiplying a result by this sign lets one check serve both directions: x = -5 with side -1
    // gives 5.
    float side;  // expected sign of the x reached
};

class WheelSteerTest : public WheelTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(WheelSteerTest, PositiveSteeringTurnsRight) {
    Ground();
    Car car = MakeCar("Car", {0, kRideHeight, 0});
    car.SetMotor(200.0f);
    // Builds up speed first, because a standing car does not change heading when its wheels are
    // turned. The motor stays on through the turn.
    Seconds(3.0);
    car.SetSteer(GetParam().steer);
    Seconds(3.0);
    float x = car.root->transform()->position().x;
    EXPECT_GT(x * GetParam().side, 2.0f);
    // Signed about the up axis, positive to the right, so it has the same sign as x. Checking both
    // rules out a car that slid sideways without turning.
    float yaw = Vector3::SignedAngle(Vector3::forward, car.root->transform()->forward(), Vector3::up);
    EXPECT_GT(yaw * GetParam().side, 20.0f);
}

INSTANTIATE_TEST_SUITE_P(Steer, WheelSteerTest, ::testing::Values(SteerCase{20.0f, 1.0f}, SteerCase{-20.0f, -1.0f}));

TEST_F(WheelTest, WheelInTheAirHangsAtFullTravel) {
    Car car = MakeCar("Car", {0, 20, 0});
    // Holds the car in mid-air, with no ground in the scene for the wheels to find.
    car.body->SetIsKinematic(true);
    Frames(2);
    for (WheelCollider* w : car.wheels) {
        EXPECT_FALSE(w->isGrounded());
        WheelHit hit;
        EXPECT_FALSE(w->GetGroundHit(hit));
        Vector3 position;
        Quaternion rotation;
        w->GetWorldPose(position, rotation);
        // The wheel's pose hangs 0.2 below its collider's transform. World down can stand for the
        // suspension's direction here because the car is not tilted.
        EXPECT_NEAR((position - (w->transform()->position() - Vector3(0, 0.2f, 0))).magnitude(), 0.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace Engine::Testing
