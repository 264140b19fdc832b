// The chase camera over a car moved by hand: where it sits, how it turns for a reversing car, its
// field of view with speed, its lean, and its drift while the game is paused or slowed down.
#include "engine/core/Mathf.h"
#include "tests/game/cameras/CameraFixture.h"

namespace Quarlow::Projects::Ironhowl::Cameras::Testing {
namespace {

using Position = VeltraCarCamera::CameraPosition;

// The frame count gives the camera time to swing round and settle before it is measured relative
// to the car. The car stands off the origin and is turned, so a camera placed by world axes alone
// would fail.
TEST_F(CameraTest, TheCameraTurnsToTheFrontOfACarReversingFasterThanAboutTwoThirdsOfAMetreASecond) {
    struct Case {
        float forwardSpeed;  // m/s, negative backwards
        bool inFront;
    };
    // The last two speeds sit either side of the threshold: at -0.5 the camera stays behind, at
    // -1.0 it goes to the front.
    for (const Case& c : {Case{0.0f, false}, Case{5.0f, false}, Case{-0.5f, false}, Case{-1.0f, true}}) {
        SCOPED_TRACE(c.forwardSpeed);
        HandCar car = Car("Car", {10, 0, 20}, 30.0f);
        Follow(car);
        car.Drive({0, 0, c.forwardSpeed});
        Frames(150);
        const Vector3 seen = CameraFromCar(car);
        EXPECT_EQ(seen.z > 0.0f, c.inFront) << "camera at " << seen.x << ", " << seen.y << ", " << seen.z;
        EXPECT_NEAR(Vector3(seen.x, 0, seen.z).magnitude(), chase_->distance, 0.2f);
        EXPECT_NEAR(seen.y, chase_->height, 0.1f);
        Engine::Object::DestroyImmediate(car.root);
    }
}

TEST_F(CameraTest, TheFieldOfViewWidensWithSpeedUpToFiftyMetresASecond) {
    struct Case {
        float speed, fieldOfView;
    };
    HandCar car = Car("Car", {0, 0, 0});
    Follow(car);
    // The angle grows from 50 by 20 degrees over 50 m/s: 25 gives 60, 80 is held at 70, and -25
    // counts by its size. One frame per case is enough, so the value follows the current speed
    // without easing.
    for (const Case& c : {Case{0, 50}, Case{25, 60}, Case{50, 70}, Case{80, 70}, Case{-25, 60}}) {
        SCOPED_TRACE(c.speed);
        car.Drive({0, 0, c.speed});
        Frames(1);
        EXPECT_NEAR(FieldOfView(), c.fieldOfView, 0.01f);
    }
}

TEST_F(CameraTest, TheCameraLeansAgainstSidewaysSlidingByAtMostTenDegrees) {
    struct Case {
        float sideways, roll;
    };
    // These cases lean one degree per m/s, against the slide: 5 gives -5, while 30 is held at -10.
    for (const Case& c : {Case{0, 0}, Case{5, -5}, Case{-7, 7}, Case{30, -10}, Case{-60, 10}}) {
        SCOPED_TRACE(c.sideways);
        HandCar car = Car("Car", {0, 0, 0});
        Follow(car);
        // The camera outlives each case's car, so the lean of the previous case is cleared here.
        chase_->tiltAngle = 0.0f;
        car.Drive({c.sideways, 0, 0});
        Frames(250);
        // Euler angles may come back as 355 for a lean of -5; DeltaAngle makes them signed before
        // the comparison.
        EXPECT_NEAR(Engine::Mathf::DeltaAngle(0.0f, camera_->transform()->eulerAngles().z), c.roll, 0.05f);
        Engine::Object::DestroyImmediate(car.root);
    }
}

TEST_F(CameraTest, WhilePausedOrSlowedTheCameraDriftsOutwardThenRoundTheCarStillLookingAtIt) {
    struct Case {
        Position position;
        float timeScale;
        float maxDistance;
        int frames;  // to well past the outward drift
    };
    for (const Case& c : {Case{Position::GAME_PAUSED, 0.0f, 20.0f, 2500}, Case{Position::SLOW_MOTION, 0.2f, 12.0f, 300}}) {
        SCOPED_TRACE(static_cast<int>(c.position));
        HandCar car = Car("Car", {0, 0, 0});
        Follow(car);
        // The previous case leaves the camera in its drifting mode; following first gives every
        // case a normal start.
        chase_->cameraPosition = Position::FOLLOW_TARGET;
        Frames(100);
        chase_->cameraPosition = c.position;
        // At scale 0 no game time passes, so the camera can only drift on unscaled time.
        Engine::Time::SetTimeScale(c.timeScale);
        const Vector3 start = camera_->transform()->position();
        Frames(30);
        EXPECT_GT(Vector3::Distance(camera_->transform()->position(), start), 0.2f) << "drifts frame by frame";
        Frames(c.frames);
        const Vector3 before = camera_->transform()->position();
        Frames(10);
        const Vector3 eye = camera_->transform()->position();
        const Vector3 carAt = car.root->transform()->position();
        // Movement here while the distance stays near its maximum means circling, not drifting
        // outward.
        EXPECT_GT(Vector3::Distance(eye, before), 0.05f) << "still moving, round the car";
        EXPECT_NEAR(Vector3::Distance(eye, carAt), c.maxDistance, 0.5f);
        const Vector3 toLook = (carAt + Vector3::up * chase_->heightOffset - eye).normalized();
        // A dot product of 0.999 allows about 2.6 degrees between the view and the look point.
        EXPECT_GT(Vector3::Dot(camera_->transform()->forward(), toLook), 0.999f);
        Engine::Time::SetTimeScale(1.0f);
        Engine::Object::DestroyImmediate(car.root);
    }
}

TEST_F(CameraTest, AFollowedCarThatIsDestroyedLeavesTheCameraStanding) {
    HandCar car = Car("Car", {0, 0, 0});
    Follow(car);
    Frames(5);
    Engine::Object::Destroy(car.root);  // gone at the end of this frame
    Frames(1);
    // Taken after the car has gone, so the later comparison shows that losing the target causes no
    // jump.
    const Vector3 eye = camera_->transform()->position();
    Frames(3);
    EXPECT_FALSE(chase_->playerTransform);
    ASSERT_TRUE(camera_->IsAlive());
    EXPECT_EQ(camera_->transform()->position(), eye);
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Cameras::Testing
