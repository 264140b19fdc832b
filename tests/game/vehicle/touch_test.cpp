// Phone controls on a code-built car: fingers on the scene's on-screen buttons through the real
// input and UI event path, tilt steering, the on-screen steering wheel and the developer overlay.
#include <memory>
#include <vector>

#include "engine/render/RenderAssets.h"
#include "game/vehicle/DemoOverlay.h"
#include "tests/game/vehicle/TouchFixture.h"

namespace Quarlow::Projects::Ironhowl::Vehicle::Testing {
namespace {

using Engine::GameObject;
using Engine::Vector2;

// Each case holds its buttons for ten frames, checks the car's inputs, then releases them and
// checks the way back. A held button climbs by 3 a second, which is 0.06 a frame, so 0.2 s gives
// 0.6.
TEST_F(TouchTest, HeldButtonsRampAtTheirSensitivityIntoTheCarsInputs) {
    struct Case {
        const char* what;
        std::vector<Button> held;
        bool shifting;
        // Motor is gas minus brake and steer is right minus left, so opposite buttons held
        // together give 0. During a gear change the gas part counts as 0, which leaves -0.6 from
        // the brake.
        float motor, steer;
        bool handbrake;
        // The boost value is twice the button's input, kept between 1 and 1.5. Unpressed it is 1,
        // and after 0.2 s it is 2 × 0.6 = 1.2.
        float boost;
    };
    const Case cases[] = {
        {"gas for 0.2 s", {Gas}, false, 0.6f, 0.0f, false, 1.0f},
        {"gas and brake cancel", {Gas, Brake}, false, 0.0f, 0.0f, false, 1.0f},
        {"brake", {Brake}, false, -0.6f, 0.0f, false, 1.0f},
        {"gas counts nothing while a gear changes", {Gas, Brake}, true, -0.6f, 0.0f, false, 1.0f},
        {"right", {Right}, false, 0.0f, 0.6f, false, 1.0f},
        {"left and right cancel", {Left, Right}, false, 0.0f, 0.0f, false, 1.0f},
        {"handbrake past 0.1", {Handbrake}, false, 0.0f, 0.0f, true, 1.0f},
        {"boost doubles its input from 1 up to 1.5", {Boost}, false, 0.0f, 0.0f, false, 1.2f},
    };
    // Both kinds of button must give the same numbers, so every case runs once for each kind, on a
    // new car with new buttons.
    for (Kind kind : {Kind::UIController, Kind::AltUIController}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (kind == Kind::UIController ? "first kind: " : "second kind: ") << c.what);
            VeltraCarControllerV2* car = PlayerWithButtons(kind);
            Frames(1);
            ASSERT_TRUE(car->mobileController);
            car->changingGear = c.shifting;
            for (Button b : c.held) Touch(b, true);
            Frames(10);  // 0.2 s
            EXPECT_NEAR(car->motorInput, c.motor, 1e-4f);
            EXPECT_NEAR(car->steerInput, c.steer, 1e-4f);
            // The wheel angle is the steer input times the car's lock, so an input of 0.6 turns
            // the wheels to 60% of it.
            EXPECT_NEAR(Steer(*car), c.steer * car->steerAngle, 1e-3f);
            EXPECT_EQ(car->mobileHandbrake, c.handbrake);
            EXPECT_NEAR(car->boostInput, c.boost, 1e-4f);
            for (Button b : c.held) Touch(b, false);
            Frames(5);  // released: back down at the same rate
            // Five frames of release take off 5 × 0.06 = 0.3, which brings 0.6 down to 0.3, half
            // the held value. Cases that stood at 0 stay there.
            EXPECT_NEAR(car->motorInput, c.motor / 2.0f, 1e-4f);
            Engine::Object::DestroyImmediate(car->gameObject());
            // The buttons hang under their own parent and not under the car, so that parent is
            // destroyed as well before the next case builds a new set.
            Engine::Object::DestroyImmediate(ButtonObject(Gas)->transform()->parent()->gameObject());
        }
    }
}

TEST_F(TouchTest, TiltSteersByTheAccelerationAndHidesTheArrows) {
    VeltraCarControllerV2* car = PlayerWithButtons(Kind::UIController);
    car->useAccelerometerForSteer = true;
    car->steeringWheelControl = true;  // tilt wins
    // The sideways acceleration is doubled to give the steer input, so 0.25 becomes 0.5.
    input_.SetAcceleration({0.25f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_FLOAT_EQ(car->steerInput, 0.5f);
    EXPECT_FLOAT_EQ(Steer(*car), car->steerAngle / 2.0f) << "half the lock, to the right";
    EXPECT_FALSE(ButtonObject(Left)->activeSelf());
    EXPECT_FALSE(ButtonObject(Right)->activeSelf());
    EXPECT_TRUE(ButtonObject(Handbrake)->activeSelf());
    // With the arrows hidden, the brake pedal moves into the left arrow's place.
    EXPECT_EQ(ButtonObject(Brake)->transform()->position(), ButtonObject(Left)->transform()->position());
    // Tilt doesn't just override the on-screen wheel, it clears its flag. That is why the arrows
    // come back below once tilt is switched off.
    EXPECT_FALSE(car->steeringWheelControl);

    // Doubled, this would be -4, far beyond full left, so the result has to be held at the lock.
    input_.SetAcceleration({-2.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(Steer(*car), -car->steerAngle) << "never past the lock";

    car->useAccelerometerForSteer = false;
    Frames(1);
    EXPECT_TRUE(ButtonObject(Left)->activeSelf());
    EXPECT_TRUE(ButtonObject(Right)->activeSelf());
    EXPECT_EQ(ButtonObject(Brake)->transform()->position(), car->defbrakePedalPosition) << "back home";
}

TEST_F(TouchTest, SteeringWheelTurnsWithAFingerOutsideItsHubAndReturnsAt200DegreesASecond) {
    VeltraCarControllerV2* car = PlayerWithButtons(Kind::UIController);
    car->steeringWheelControl = true;
    auto picture = std::make_shared<Engine::TextureAsset>(std::make_shared<Engine::Texture2D>(8, 8, "wheel"));
    car->steeringWheelTexture = picture;
    Frames(1);
    const Vector2 centre = car->steeringWheelWheelCenter;
    // The touch centre counts y from the bottom of the screen and the texture's rectangle counts
    // it from the top, so y is flipped before the two are compared.
    ASSERT_TRUE(car->steeringWheelTextureRect.Contains({centre.x, Engine::Screen::height() - centre.y}));

    input_.TouchBegin(7, centre + Vector2(0, 100));  // on the rim at the top
    Frames(1);
    ASSERT_TRUE(car->steeringWheelIsTouching);
    EXPECT_EQ(car->touchId, 7);
    // The three points lie 15, about 17.2 and 10 pixels from the centre. So near the hub a small
    // move swings the finger's direction widely, so the angle has to stay as it was.
    for (Vector2 hub : {Vector2(15, 0), Vector2(-10, -14), Vector2(0, 10)}) {
        input_.TouchMove(7, centre + hub);
        Frames(1);
        EXPECT_FLOAT_EQ(car->steeringWheelsteerAngle, 0.0f) << "within 20 pixels of the centre at " << hub;
    }
    // Back to the point on the rim where the finger began, so that the next move is exactly a
    // quarter turn.
    input_.TouchMove(7, centre + Vector2(0, 100));
    Frames(1);
    input_.TouchMove(7, centre + Vector2(100, 0));  // a quarter turn clockwise
    Frames(2);
    // Turning right makes the wheel's angle negative but the road wheels' angle positive, so -90
    // here gives plus half the lock below.
    EXPECT_FLOAT_EQ(car->steeringWheelsteerAngle, -90.0f);
    EXPECT_FLOAT_EQ(Steer(*car), car->steerAngle / 2.0f) << "half the lock, to the right";
    EXPECT_FALSE(ButtonObject(Left)->activeSelf()) << "the wheel replaces the arrows";
    EXPECT_FALSE(ButtonObject(Right)->activeSelf());
    bool drawn = false;
    for (const auto& command : ui_.immediateDrawList().commands()) drawn |= command.texture == picture->texture();
    EXPECT_TRUE(drawn);

    input_.TouchEnd(7, centre + Vector2(100, 0));
    // This frame only lets go of the wheel. Centring starts with the next one, at 200 × 0.02 = 4
    // degrees a frame, so ten more frames bring -90 to -50.
    Frames(1);
    ASSERT_FALSE(car->steeringWheelIsTouching);
    Frames(10);  // 0.2 s at 200 degrees a second
    EXPECT_NEAR(car->steeringWheelsteerAngle, -50.0f, 1e-3f);
    // From -50, twelve steps reach -2 and the thirteenth would reach +2, so the last step has to
    // stop at 0.
    Frames(13);
    EXPECT_EQ(car->steeringWheelsteerAngle, 0.0f) << "exactly centred, not past it";

    // A finger lifted while the wheel is switched off does not hold it once it is back on.
    input_.TouchBegin(8, centre + Vector2(0, 100));
    Frames(1);
    input_.TouchMove(8, centre + Vector2(100, 0));
    Frames(1);
    car->steeringWheelControl = false;
    input_.TouchEnd(8, centre + Vector2(100, 0));
    // The angle stays at -90 while the wheel is switched off. If it centred during these frames,
    // the final value would be nearer to 0.
    Frames(2);
    car->steeringWheelControl = true;
    Frames(2);  // lets go, then centres
    EXPECT_FALSE(car->steeringWheelIsTouching);
    // Of the last two frames the first lets go and the second centres by 4 degrees, giving -90 + 4
    // = -86.
    EXPECT_NEAR(car->steeringWheelsteerAngle, -86.0f, 1e-3f);
}

TEST_F(TouchTest, DeveloperOverlayReadsTheDrivenPair) {
    struct Case {
        VeltraCarControllerV2::WheelType drive;
        bool frontPair;
    };
    // Front drive reads the front pair of wheels; rear and all-wheel drive read the rear pair.
    // Torque and brake are set on the expected pair only, so reading the other pair would show 0.
    for (Case c : {Case{VeltraCarControllerV2::WheelType::FWD, true}, Case{VeltraCarControllerV2::WheelType::RWD, false},
                   Case{VeltraCarControllerV2::WheelType::AWD, false}}) {
        VeltraCarControllerV2* car = BuildCar("Car", Engine::Vector3::zero);
        car->_wheelTypeChoise = c.drive;
        car->engineRPM = 1234.2f;
        car->speed = 17.5f;
        (c.frontPair ? car->FrontLeftWheelCollider : car->RearLeftWheelCollider)->motorTorque = 812.4f;
        (c.frontPair ? car->FrontRightWheelCollider : car->RearRightWheelCollider)->brakeTorque = 160.0f;
        car->FrontLeftWheelCollider->steerAngle = -12.5f;
        // No frame runs between setting the values and reading them, so the car's own update can't
        // replace them. Apart from the tilt, numbers are rounded up: 1234.2 shows as 1235, 812.4
        // as 813 and -12.5 as -12.
        EXPECT_THAT(DemoOverlayLines(*car, {0.25f, -0.5f, 0.0f}),
                    testing::ElementsAre("Engine RPM : 1235", "speed : 18", "Horizontal Tilt : 0.25", "Vertical Tilt : -0.5",
                                         "Left Wheel RPM : 0", "Right Wheel RPM : 0", "Left Wheel Torque : 813",
                                         "Right Wheel Torque : 0", "Left Wheel brake : 0", "Right Wheel brake : 160",
                                         "Steer Angle : -12"));
        Engine::Object::DestroyImmediate(car->gameObject());
    }
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Vehicle::Testing
