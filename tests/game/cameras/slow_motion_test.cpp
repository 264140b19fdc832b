// Slow motion after a heavy hit: 0.8 s of game time at time scale 0.2 (4 s of real time) with
// motion blur and the arrows over the cars hidden, then everything back; every trigger runs its
// own routine and puts normal speed back at its own end.
#include "game/vehicle/VeltraUIController.h"
#include "tests/game/cameras/CameraFixture.h"

namespace Quarlow::Projects::Ironhowl::Cameras::Testing {
namespace {

using Position = VeltraCarCamera::CameraPosition;

// One frame is 0.02 s of real time, so 0.004 s of game time in slow motion: 0.8 s is 200 frames.
constexpr int kSlowFrames = 200;

class SlowMotionTest : public CameraTest {
protected:
    // A match car with its arrow (the first of its UI objects).
    HandCar ArrowCar(const std::string& name, const Vector3& at) {
        HandCar car = Car(name, at, 0.0f, true);
        car.controller->UIobjs.emplace_back(GameObject::Create(name + " arrow"));
        return car;
    }
    static GameObject* Arrow(const HandCar& car) { return car.controller->UIobjs[0].Get(); }
};

TEST_F(SlowMotionTest, AHeavyHitSlowsTheGameForPointEightGameSecondsWithBlurAndNoArrows) {
    struct Case {
        bool enabled, match;
        bool slows, blurs;
    };
    for (const Case& c : {Case{true, true, true, true}, Case{true, false, true, false}, Case{false, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << ", match " << c.match);
        HandCar car = ArrowCar("Car", {0, 0, 0});
        HandCar wrecked = ArrowCar("Wreck", {10, 0, 0});
        if (c.match) Match({car, wrecked});
        Follow(car);
        chase_->enableSlowMotion = c.enabled;
        Frames(1);

        chase_->SlowMotion();
        EXPECT_EQ(Engine::Time::timeScale(), c.slows ? 0.2f : 1.0f);
        EXPECT_EQ(chase_->cameraPosition, c.slows ? Position::SLOW_MOTION : Position::FOLLOW_TARGET);
        EXPECT_EQ(Blur()->enabled(), c.blurs);
        EXPECT_EQ(Arrow(car)->activeSelf(), !(c.slows && c.match));
        Engine::Object::Destroy(Arrow(wrecked));  // the car is wrecked during the slow motion
        Frames(kSlowFrames - 5);
        EXPECT_EQ(Engine::Time::timeScale(), c.slows ? 0.2f : 1.0f);

        Frames(10);
        EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(chase_->cameraPosition, Position::FOLLOW_TARGET);
        EXPECT_FALSE(Blur()->enabled());
        EXPECT_TRUE(Arrow(car)->activeSelf());

        for (GameObject* o : {car.root, wrecked.root, Arrow(car)}) Engine::Object::DestroyImmediate(o);
        if (auto* game = Match::GameInit::instance()) Engine::Object::DestroyImmediate(game->gameObject());
    }
}

TEST_F(SlowMotionTest, ASecondHitDuringSlowMotionRunsItsOwnAndPutsNormalSpeedBackAtItsOwnEnd) {
    HandCar car = ArrowCar("Car", {0, 0, 0});
    Match({car});
    Follow(car);
    Frames(1);
    chase_->SlowMotion();
    Frames(kSlowFrames / 2);
    chase_->SlowMotion();
    Frames(kSlowFrames / 2 + 5);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "the first one has ended";
    EXPECT_EQ(chase_->cameraPosition, Position::FOLLOW_TARGET);

    // Anything may set the speed meanwhile; the second one has about 0.3 game seconds left (some
    // 30 frames at this speed), then sets normal speed again.
    Engine::Time::SetTimeScale(0.5f);
    Frames(25);
    EXPECT_EQ(Engine::Time::timeScale(), 0.5f);
    Frames(15);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Arrow(car)->activeSelf());
}

TEST_F(SlowMotionTest, TheFollowedCarsOnScreenDrivingButtonsLetGo) {
    HandCar car = ArrowCar("Car", {0, 0, 0});
    Vehicle::VeltraCarControllerV2& controls = *car.controller;
    controls.mobileController = true;
    Engine::Ref<Vehicle::VeltraUIController>* buttons[] = {&controls.gasPedalUI, &controls.brakePedalUI, &controls.leftArrowUI,
                                                           &controls.rightArrowUI, &controls.handbrakeUI};
    for (auto* button : buttons) {
        *button = GameObject::Create("Button")->AddComponent<Vehicle::VeltraUIController>();
        (*button)->pressing = true;
    }
    Follow(car);
    Frames(1);
    chase_->SlowMotion();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE((*buttons[i])->pressing) << i;
    EXPECT_TRUE(controls.handbrakeUI->pressing) << "the handbrake is not among them";
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Cameras::Testing
