// Brakes, drive torque, reverse, gearbox, differential and righting, on code-built cars driven
// through the real frame loop and input axes.
#include <cmath>

#include "engine/core/Mathf.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace Quarlow::Projects::Ironhowl::Vehicle::Testing {
namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Engine::Testing::Ground;

// The ground is laid in the constructor, before a test can build a car. SettledCar then gives the
// suspension a second to come to rest, so the first readings are not taken while the car drops.
class DrivetrainTest : public VehicleTest {
protected:
    DrivetrainTest() { Ground(); }
    VeltraCarControllerV2* SettledCar(const CarShape& shape = {}) {
        VeltraCarControllerV2* car = BuildCar("Car", Vector3::zero, shape);
        Seconds(1.0);
        return car;
    }
    static float Brake(VeltraCarControllerV2& car, int wheel) {
        // The order is front left, front right, rear left, rear right, so indices 2 and 3 are the
        // rear axle.
        Engine::WheelCollider* wheels[] = {car.FrontLeftWheelCollider.Get(), car.FrontRightWheelCollider.Get(),
                                           car.RearLeftWheelCollider.Get(), car.RearRightWheelCollider.Get()};
        return wheels[wheel]->brakeTorque;
    }
};

TEST_F(DrivetrainTest, BrakeTorquesFollowThrottleAndSpeed) {
    struct Case {
        const char* what;
        float throttle;
        bool atSpeed;  // driven up to speed 30 first
        float front, rear;
    };
    // Brake torque grows with the pedal, and the rear wheels get half the front: 4000 and 2000 at
    // full, 2000 and 1000 at half. A throttle of 0.04 still counts as coasting and gets the same
    // 160 as no throttle.
    const Case cases[] = {
        {"coasting brakes every wheel", 0.0f, false, 160.0f, 160.0f},
        {"coasting within the dead zone", 0.04f, true, 160.0f, 160.0f},
        {"full brake at speed", -1.0f, true, 4000.0f, 2000.0f},
        {"half brake at speed", -0.5f, true, 2000.0f, 1000.0f},
        {"throttle releases the brakes", 1.0f, true, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VeltraCarControllerV2* car = SettledCar();
        Hold("Vertical", 1.0f);
        while (c.atSpeed && car->speed < 30.0f) Frames(1);
        Hold("Vertical", c.throttle);
        Frames(3);
        if (c.atSpeed) {
            // Confirms that the car is still rolling fast. Near standstill the same negative
            // throttle would mean reverse, and the brakes would be released.
            EXPECT_GT(car->speed, 20.0f);
        }
        EXPECT_FLOAT_EQ(Brake(*car, 0), c.front);
        EXPECT_FLOAT_EQ(Brake(*car, 1), c.front);
        EXPECT_FLOAT_EQ(Brake(*car, 2), c.rear);
        EXPECT_FLOAT_EQ(Brake(*car, 3), c.rear);
        Engine::Object::DestroyImmediate(car->gameObject());
    }
}

TEST_F(DrivetrainTest, HandbrakeHoldsTheRearWheels) {
    VeltraCarControllerV2* car = SettledCar();
    input_.SetButtonOverride("Jump", true);
    // Throttle alone would bring the rear brakes to 0, so 4000 here shows that the handbrake
    // overrides it.
    Hold("Vertical", 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(Brake(*car, 2), 4000.0f);
    EXPECT_FLOAT_EQ(Brake(*car, 3), 4000.0f);
}

TEST_F(DrivetrainTest, ReversesFromStandstillAndCutsAboveThirty) {
    VeltraCarControllerV2* car = SettledCar();
    Hold("Vertical", -1.0f);
    Frames(5);
    ASSERT_TRUE(car->reversing);
    EXPECT_FLOAT_EQ(car->RearLeftWheelCollider->motorTorque, -car->engineTorque);
    EXPECT_FLOAT_EQ(car->RearRightWheelCollider->motorTorque, -car->engineTorque);
    EXPECT_FLOAT_EQ(Brake(*car, 0), 0.0f) << "reversing is not braking";

    // Speed reads three times the velocity in units per second, so 10.5 backwards is 31.5, just
    // over the limit of 30. The car stays in reverse and loses its torque alone.
    car->rigid->SetVelocity(-car->transform()->forward() * 10.5f);  // speed 31.5, backwards
    Frames(1);
    EXPECT_TRUE(car->reversing);
    EXPECT_FLOAT_EQ(car->RearLeftWheelCollider->motorTorque, 0.0f);
}

TEST_F(DrivetrainTest, NoDriveTorqueAboveMaxspeed) {
    VeltraCarControllerV2* car = SettledCar();
    Hold("Vertical", 1.0f);
    Frames(3);
    EXPECT_GT(car->RearLeftWheelCollider->motorTorque, 0.0f);
    // By the same factor of three, this velocity gives a speed of maxspeed + 1.5. The check before
    // it proves that torque was flowing, so the zero afterwards is the limiter's work.
    car->rigid->SetVelocity(car->transform()->forward() * (car->maxspeed / 3.0f + 0.5f));
    Frames(1);
    EXPECT_FLOAT_EQ(car->RearLeftWheelCollider->motorTorque, 0.0f);
    EXPECT_FLOAT_EQ(car->RearRightWheelCollider->motorTorque, 0.0f);
}

TEST_F(DrivetrainTest, NoDriveTorqueOnceAWheelSpinsPast3000Rpm) {
    CarShape shape;
    shape.drive = VeltraCarControllerV2::WheelType::AWD;
    VeltraCarControllerV2* car = BuildCar("Car", {0, 20, 0}, shape);
    car->rigid->SetUseGravity(false);  // wheels spin free in the air at speed 0
    Hold("Vertical", 1.0f);
    bool sawCut = false;
    float rpmBefore = 0.0f;
    for (int frame = 0; frame < 200; ++frame) {
        Frames(1);
        const float torque = car->FrontLeftWheelCollider->motorTorque;
        if (frame > 0) {
            // Torque is compared with the wheel speed of the frame before, because the controller
            // sets it before physics turns the wheels further. The first frame has no earlier
            // reading and is skipped.
            if (rpmBefore > 3000.0f) {
                EXPECT_FLOAT_EQ(torque, 0.0f) << "frame " << frame;
                sawCut = true;
            } else if (!car->changingGear) {
                EXPECT_GT(torque, 0.0f) << "frame " << frame;
            }
        }
        rpmBefore = std::max(std::abs(car->FrontLeftWheelCollider->rpm()), std::abs(car->RearLeftWheelCollider->rpm()));
    }
    // Without this the test would pass even if no wheel ever got past 3000.
    EXPECT_TRUE(sawCut);
}

TEST_F(DrivetrainTest, DownshiftFromThirdAtSpeedFiftyStartsTwoShiftsAndEndsInFirst) {
    VeltraCarControllerV2* car = BuildCar("Car", {0, 20, 0});
    car->rigid->SetUseGravity(false);
    car->currentGear = 3;
    // Each shift plays its one-shot on a child named for the sound, alive for the clip's second.
    car->gearShiftingClips = {std::make_shared<Engine::AudioClip>(1, 22050, std::vector<int16_t>(22050))};
    const auto shiftSounds = [car] {
        int n = 0;
        for (const Engine::Transform* child : car->transform()->children()) n += child->gameObject()->name() == "gearShiftingSound";
        return n;
    };
    // A velocity of 50 / 3, about 16.7, reads as speed 50. From third gear one frame starts both
    // downshifts, 3 to 2 and 2 to 1, which is why two sounds are there at once.
    car->rigid->SetVelocity(car->transform()->forward() * (50.0f / 3.0f));  // wheels in the air: low rpm
    Frames(1);
    ASSERT_TRUE(car->changingGear);
    EXPECT_EQ(shiftSounds(), 2);
    while (car->changingGear) Frames(1);
    EXPECT_EQ(car->currentGear, 1);
    // Still two, so no further shift began on the way down. This count relies on the shifts ending
    // before the one-second sounds are removed.
    EXPECT_EQ(shiftSounds(), 2);
}

TEST_F(DrivetrainTest, BothDifferentialRatiosAreOneAtRest) {
    for (auto drive : {VeltraCarControllerV2::WheelType::FWD, VeltraCarControllerV2::WheelType::RWD, VeltraCarControllerV2::WheelType::AWD}) {
        CarShape shape;
        shape.drive = drive;
        VeltraCarControllerV2* car = SettledCar(shape);
        EXPECT_FLOAT_EQ(car->differentialRatioLeft, 1.0f);
        EXPECT_FLOAT_EQ(car->differentialRatioRight, 1.0f);
        Engine::Object::DestroyImmediate(car->gameObject());
    }
}

TEST_F(DrivetrainTest, ACarOnItsSideIsRightedThreeUnitsHigherAfterThreeSeconds) {
    VeltraCarControllerV2* car = BuildCar("Car", {0, 0.9f, 0}, {}, Quaternion::Euler(0, 0, 90));
    Seconds(1.0);
    ASSERT_GT(car->transform()->eulerAngles().z, 60.0f);
    ASSERT_LT(car->transform()->eulerAngles().z, 300.0f);
    // Takes off the second already simulated, so the time is counted from when the car was placed
    // on its side.
    const double lyingSince = Engine::Time::time() - 1.0;
    float yBefore = car->transform()->position().y;
    // The second condition keeps the loop going while resetTime has not yet begun to count. After
    // that, resetTime back at zero means that the car was righted, and yBefore holds its height
    // from one frame earlier.
    while (car->resetTime > 0.0f || Engine::Time::time() - lyingSince < 1.5) {
        yBefore = car->transform()->position().y;
        Frames(1);
        ASSERT_LT(Engine::Time::time() - lyingSince, 4.0) << "never righted";
    }
    const double righted = Engine::Time::time() - lyingSince;
    EXPECT_GT(righted, 3.0);
    EXPECT_LT(righted, 3.1);
    EXPECT_NEAR(car->transform()->position().y - yBefore, 3.0f, 0.05f);
    // Roll is gone and the heading is kept: the car was built with no yaw, so it ends close to
    // identity.
    EXPECT_LT(Quaternion::Angle(car->transform()->rotation(), Quaternion::identity), 1.0f);
}

TEST_F(DrivetrainTest, AParkedCarDoesNotCreepOnFlatGround) {
    VeltraCarControllerV2* car = SettledCar();
    const Vector3 parked = car->transform()->position();
    Seconds(10.0);
    EXPECT_LT(Vector3::Distance(car->transform()->position(), parked), 0.02f);
}

// The locked rear tyres must take the whole downhill pull, not only their own share of it.
using SlopeTest = VehicleTest;  // on its own tilted ground

TEST_F(SlopeTest, TheHandbrakeHoldsACarOnAFifteenDegreeSlope) {
    const Quaternion tilt = Quaternion::Euler(15, 0, 0);
    Ground(Vector3::zero, tilt);
    // Held before the car exists, so it cannot start rolling before the brake comes on.
    input_.SetButtonOverride("Jump", true);
    // Rotating the offset along with the ground sets the car 5 cm off the slope, measured at right
    // angles to it, with its wheels parallel to the surface.
    VeltraCarControllerV2* car = BuildCar("Car", tilt * Vector3(0, 0.05f, 0), {}, tilt);
    Seconds(2.0);
    const Vector3 parked = car->transform()->position();
    Seconds(10.0);
    EXPECT_LT(Vector3::Distance(car->transform()->position(), parked), 0.02f);
}

TEST_F(DrivetrainTest, ACarDroppedFromFiveMetresComesToRest) {
    VeltraCarControllerV2* car = BuildCar("Car", {0, 5, 0});
    Seconds(6.0);
    EXPECT_LT(car->rigid->velocity().magnitude(), 0.05f);
    EXPECT_LT(car->rigid->angularVelocity().magnitude(), 0.05f);
    EXPECT_LT(car->transform()->position().y, 0.5f);
    // An up component of 0.99 allows about 8 degrees of lean, so a car that came to rest on its
    // side or roof fails here even though it lies still.
    EXPECT_GT(car->transform()->up().y, 0.99f);
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Vehicle::Testing
