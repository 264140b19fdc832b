// Wheel models, lights and the dashboard of code-built cars, through the real frame loop.
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Text.h"
#include "game/vehicle/VeltraDashboardInputs.h"
#include "game/vehicle/VeltraUIDashboardDisplay.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace Quarlow::Projects::Ironhowl::Vehicle::Testing {
namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Engine::Testing::Ground;

class VisualsTest : public VehicleTest {
protected:
    // A light of each kind on the car.
    static void AddLights(VeltraCarControllerV2& car) {
        // The loop takes the addresses of the car's own lists, so each lamp lands in the car and
        // not in a copy. Index 0 of each list is then valid in the tests.
        for (auto* lights : {&car.headLights, &car.brakeLights, &car.reverseLights}) {
            Engine::GameObject* lamp = Engine::GameObject::Create("Lamp");
            lamp->transform()->SetParent(car.transform(), false);
            lights->emplace_back(lamp->AddComponent<Engine::Light>());
        }
    }
};

// Drives forward, then holds reverse throttle until the wheels turn backwards, and reads the label
// after each. The label shows the gear index plus one, so index 0 reads "1" and index 2 reads "3".
TEST_F(VisualsTest, DashboardShowsTheGearAndRInReverse) {
    Ground();
    // The dashboard objects are made before the car's flags are set. With the flags set and no
    // dashboard in the scene, the car clears dashBoard, as the next test shows.
    Engine::GameObject* hud = Engine::GameObject::Create("Dashboard");
    hud->AddComponent<VeltraDashboardInputs>();
    auto* display = hud->AddComponent<VeltraUIDashboardDisplay>();
    display->GearLabel = Engine::GameObject::Create("Gear")->AddComponent<Engine::Text>();
    VeltraCarControllerV2* car = BuildCar("Car", Vector3::zero);
    car->dashBoard = car->restartDashBoard = true;

    Hold("Vertical", 1.0f);
    Seconds(0.5);
    EXPECT_EQ(display->GearLabel->text, "1");
    Hold("Vertical", -1.0f);
    // Waits for the front left wheel to turn backwards faster than 10 rpm, for at most 500 frames
    // or 10 s. The assertion after it tells a timeout apart from a wrong label.
    for (int frame = 0; frame < 500 && car->FrontLeftWheelCollider->rpm() >= -10.0f; ++frame) Frames(1);
    Seconds(0.1);
    ASSERT_LT(car->FrontLeftWheelCollider->rpm(), -10.0f);
    EXPECT_EQ(display->GearLabel->text, "R");
    EXPECT_EQ(VeltraUIDashboardDisplay::GearText(2.0f), "3");
}

TEST_F(VisualsTest, MissingDashboardSwitchesTheDashboardOff) {
    Ground();
    VeltraCarControllerV2* car = BuildCar("Car", Vector3::zero);
    car->dashBoard = car->restartDashBoard = true;
    Frames(2);
    EXPECT_FALSE(car->dashBoard);
}

TEST_F(VisualsTest, HeadLightsToggleOnEachPressOfL) {
    Ground();
    VeltraCarControllerV2* car = BuildCar("Car", Vector3::zero);
    AddLights(*car);
    Frames(2);
    EXPECT_FALSE(car->headLights[0]->enabled());
    const bool expected[] = {true, true, false, false, true};
    // The light must change on the press and not while the key is held. Presses at steps 0, 2 and
    // 4 switch it on, off and on, and steps 1 and 3 leave it alone.
    const bool press[] = {true, false, true, false, true};  // held keys stay down between presses
    for (size_t i = 0; i < std::size(press); ++i) {
        if (press[i]) {
            input_.KeyUp(Engine::KeyCode::L);
            // The release gets a frame of its own, so that the key going down again counts as a
            // new press.
            Frames(1);
            input_.KeyDown(Engine::KeyCode::L);
        }
        // A light that flipped on every frame would flip three times here. It would end step 0
        // lit, as expected, but step 1 dark, and fail there.
        Frames(3);
        EXPECT_EQ(car->headLights[0]->enabled(), expected[i]) << "step " << i;
    }
}

TEST_F(VisualsTest, BrakeAndReverseLightsFollowTheThrottle) {
    Ground();
    VeltraCarControllerV2* car = BuildCar("Car", Vector3::zero);
    AddLights(*car);
    Hold("Vertical", 1.0f);
    while (car->speed < 30.0f) Frames(1);
    Hold("Vertical", -1.0f);
    Frames(2);
    // The same full reverse throttle first brakes a car that is rolling forward and only later
    // drives it backwards. Here it is still braking, so the brake light is lit.
    ASSERT_FALSE(car->reversing);
    EXPECT_FLOAT_EQ(car->brakeLights[0]->intensity, 2.0f);

    while (!car->reversing) Frames(1);
    // Gives the lights one more frame to follow the change to reversing.
    Frames(1);
    EXPECT_FLOAT_EQ(car->brakeLights[0]->intensity, 0.0f);
    EXPECT_FLOAT_EQ(car->reverseLights[0]->intensity, 2.0f);
}

TEST_F(VisualsTest, AWheelInTheAirHangsAtFullSuspensionDistance) {
    VeltraCarControllerV2* car = BuildCar("Car", {0, 20, 0});
    // With no ground below and no gravity, the car stays where it was built and nothing pushes the
    // wheels up.
    car->rigid->SetUseGravity(false);
    Frames(3);
    const Engine::WheelCollider& wheel = *car->FrontLeftWheelCollider;
    // The hanging point is the collider's centre in world space, moved down the wheel's own up
    // axis by the full suspension distance.
    const Vector3 hanging = wheel.transform()->TransformPoint(wheel.center) - wheel.transform()->up() * wheel.suspensionDistance;
    EXPECT_LT(Vector3::Distance(car->FrontLeftWheelTransform->position(), hanging), 1e-4f);
}

TEST_F(VisualsTest, WheelModelsOnTheGroundTouchIt) {
    Ground();
    VeltraCarControllerV2* car = BuildCar("Car", Vector3::zero);
    Seconds(1.0);
    // One front left and one rear right wheel cover both axles and both sides. Both are compared
    // with the front left radius, so the wheels of the built car must be of equal size.
    for (auto* model : {car->FrontLeftWheelTransform.Get(), car->RearRightWheelTransform.Get()})
        EXPECT_NEAR(model->position().y, car->FrontLeftWheelCollider->radius, 0.01f);
}

TEST_F(VisualsTest, SixtyRpmSpinsTheWheelModel360DegreesASecond) {
    Ground();
    VeltraCarControllerV2* car = BuildCar("Car", Vector3::zero);
    car->brake = 0.0f;  // coasts freely
    Seconds(0.5);
    const float radius = car->RearLeftWheelCollider->radius;
    // One turn covers 2πr, so this speed rolls the wheels at 60 rpm. With a radius of 0.4 it would
    // be about 2.51 a second.
    car->rigid->SetVelocity(car->transform()->forward() * (2.0f * Engine::Mathf::PI * radius));  // one turn a second
    Seconds(0.5);
    const float start = car->_rotationValueRL;
    float rpmSum = 0.0f;
    // Fifty frames of 0.02 s make one second, over which the spin is added up and the wheel's rpm
    // averaged.
    for (int frame = 0; frame < 50; ++frame) {
        Frames(1);
        rpmSum += car->RearLeftWheelCollider->rpm();
    }
    // Spinning up the wheels slows the car a little: scale the turn to 60 rpm.
    const float rpm = rpmSum / 50.0f;
    ASSERT_NEAR(rpm, 60.0f, 15.0f);
    // At 55 rpm the wheel would turn 330 degrees in the second, and 330 × 60 / 55 gives 360 again.
    EXPECT_NEAR((car->_rotationValueRL - start) * 60.0f / rpm, 360.0f, 1.0f);
    // The model shows that spin about its axle.
    const Engine::Transform& collider = *car->RearLeftWheelCollider->transform();
    // The spin value is already one step ahead of the model, so the last step is taken off: rpm ×
    // 6 is degrees a second, times 0.02 s. At 60 rpm that is 7.2 degrees, far more than the
    // tolerance.
    const Quaternion expected =
        collider.rotation() * Quaternion::Euler(car->_rotationValueRL - car->RearLeftWheelCollider->rpm() * 6.0f * 0.02f, 0, collider.rotation().z);
    EXPECT_LT(Quaternion::Angle(car->RearLeftWheelTransform->rotation(), expected), 0.5f);
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Vehicle::Testing
