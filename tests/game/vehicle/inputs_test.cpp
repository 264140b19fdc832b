// The player's car on the keyboard and a game pad at once: both feed the same axes, the stronger
// one drives, and the pad's boost button boosts like the keyboard's.
#include <string>
#include <utility>
#include <vector>

#include "tests/game/vehicle/VehicleFixture.h"

namespace Quarlow::Projects::Ironhowl::Vehicle::Testing {
namespace {

using Engine::KeyCode;

class InputsTest : public VehicleTest {
protected:
    // The ground is built in the constructor, so it is there before a test body places a car.
    InputsTest() { Engine::Testing::Ground(); }
};

TEST_F(InputsTest, KeysAndPadShareTheAxesAndTheStrongerDrives) {
    // One analogue reading for an axis. Two sources may feed the same axis, as the stick and the
    // triggers do for "Vertical".
    struct Pad {
        const char* axis;
        const char* source;
        float value;
    };
    // The last three numbers are the car's expected inputs after a second; a boost of 1.0 means no
    // boost, 1.5 means boosting.
    struct Case {
        const char* what;
        std::vector<KeyCode> keys;
        std::vector<Pad> pad;
        float motor, steer, boost;
    };
    // The larger magnitude wins and the inputs are not added: W with a trigger at -0.4 gives 1.0,
    // not 0.6, and a stick at 0.5 with a trigger at -1.0 gives -1.0, not -0.5.
    const Case cases[] = {
        {"W", {KeyCode::W}, {}, 1.0f, 0.0f, 1.0f},
        {"the stick half forward", {}, {{"Vertical", "pad0 stick", 0.5f}}, 0.5f, 0.0f, 1.0f},
        {"the triggers braking", {}, {{"Vertical", "pad0 triggers", -0.8f}}, -0.8f, 0.0f, 1.0f},
        {"W beats a light brake on the triggers", {KeyCode::W}, {{"Vertical", "pad0 triggers", -0.4f}}, 1.0f, 0.0f, 1.0f},
        {"a full trigger beats a half stick",
         {},
         {{"Vertical", "pad0 stick", 0.5f}, {"Vertical", "pad0 triggers", -1.0f}},
         -1.0f, 0.0f, 1.0f},
        {"the stick steers while the up arrow drives", {KeyCode::UpArrow}, {{"Horizontal", "pad0 stick", -1.0f}}, 1.0f, -1.0f, 1.0f},
        {"the pad's boost button", {}, {{"Fire2", "pad0 b", 1.0f}}, 0.0f, 0.0f, 1.5f},
        {"Left Alt boosts", {KeyCode::LeftAlt}, {}, 0.0f, 0.0f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VeltraCarControllerV2* car = BuildCar("Player", Engine::Vector3::zero);
        for (KeyCode key : c.keys) input_.KeyDown(key);
        for (const Pad& p : c.pad) input_.SetAnalogue(p.axis, p.source, p.value);
        Seconds(1.0);  // key axes and the steering ease in
        EXPECT_NEAR(car->motorInput, c.motor, 1e-4f);
        EXPECT_NEAR(car->steerInput, c.steer, 1e-3f);
        // The wheel turns by the input's share of the car's largest angle, so an input of -1.0
        // gives the full angle to the negative side.
        EXPECT_NEAR(car->FrontLeftWheelCollider->steerAngle, car->steerInput * car->steerAngle, 1e-3f);
        EXPECT_FLOAT_EQ(car->boostInput, c.boost);
        // The input system outlives the car, so keys and pad are released here and given a second
        // to ease back to rest; otherwise the next case would start with leftovers.
        for (KeyCode key : c.keys) input_.KeyUp(key);
        for (const Pad& p : c.pad) input_.SetAnalogue(p.axis, p.source, 0.0f);
        Seconds(1.0);
        Engine::Object::DestroyImmediate(car->gameObject());
    }
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Vehicle::Testing
