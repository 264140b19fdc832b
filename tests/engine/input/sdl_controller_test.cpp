/*
 * Feeds made-up SDL controller, key and sensor events through the fixture and checks what the
 * engine's Input reports after the next frame. Send hands over an event, Frame steps the input on,
 * and the static Input getters are read afterwards. A pad keeps its last stick, trigger and button
 * state until a later event changes it, so the steps within a test build on one another. The later
 * tests cover what happens when two sources drive the same key or axis and when a source goes
 * away.
 */
#include <gmock/gmock.h>

#include <vector>

#include "SdlInputFixture.h"
#include "engine/input/TiltKeys.h"

namespace Engine::Testing {
namespace {

using ::testing::FloatNear;
using ::testing::Pointwise;

// Compares element by element and also fails when the two lists differ in length, so a missing
// frame is noticed.
auto Near(std::vector<float> expected) { return Pointwise(FloatNear(1e-4f), expected); }

constexpr SDL_JoystickID kPad = 3;

class SdlControllerTest : public SdlInputTest {
protected:
    // Reads after exactly one frame, so the raw axis shows this event together with whatever
    // earlier events still hold.
    float AxisAfter(const SDL_Event& event, const char* axis) {
        Send(event);
        Frame();
        return Input::GetAxisRaw(axis);
    }
};

// The numbers fit a dead zone of 0.15 with the rest stretched back over 0 to 1: (0.575 - 0.15) /
// 0.85 = 0.5, while 0.1 and 0.14 give 0. SDL counts the stick's Y axis downward, so the sign turns
// for Vertical.
TEST_F(SdlControllerTest, LeftStickSteersAndDrivesWithADeadZone) {
    struct Case {
        SDL_GameControllerAxis axis;
        float stick;
        const char* name;
        float expected;
    };
    for (Case c : {Case{SDL_CONTROLLER_AXIS_LEFTX, 0.1f, "Horizontal", 0.0f},
                   {SDL_CONTROLLER_AXIS_LEFTX, 0.575f, "Horizontal", 0.5f},
                   {SDL_CONTROLLER_AXIS_LEFTX, 1.0f, "Horizontal", 1.0f},
                   {SDL_CONTROLLER_AXIS_LEFTX, -1.0f, "Horizontal", -1.0f},
                   {SDL_CONTROLLER_AXIS_LEFTY, -1.0f, "Vertical", 1.0f},  // pushed forward
                   {SDL_CONTROLLER_AXIS_LEFTY, 0.575f, "Vertical", -0.5f},
                   {SDL_CONTROLLER_AXIS_LEFTY, -0.14f, "Vertical", 0.0f}}) {
        // SDL events store axis positions as 16-bit integers, so 0.575 does not come back exactly
        // and the tolerance is wider here.
        EXPECT_NEAR(AxisAfter(PadAxis(kPad, c.axis, c.stick), c.name), c.expected, 1e-3f)
            << c.name << " from stick " << c.stick;
    }
    // The stick still holds -1 from the fourth case, as the cases share one pad; centring it must
    // bring Horizontal back to zero.
    EXPECT_NEAR(AxisAfter(PadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTX, 0.0f), "Horizontal"), 0.0f, 1e-6f);
}

// A braced list is evaluated left to right, so each entry starts from the state the one before it
// left. In the fourth the brake gives -1 and the stick 0.5; a plain sum would be -0.5, but -1 is
// expected, so the stronger one wins. Releasing the brake then uncovers the stick's 0.5.
TEST_F(SdlControllerTest, TriggersAreThrottleAndBrakeBesideTheStick) {
    std::vector<float> vertical = {
        AxisAfter(PadAxis(kPad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f), "Vertical"),
        AxisAfter(PadAxis(kPad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f), "Vertical"),  // both: cancel out
        AxisAfter(PadAxis(kPad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f), "Vertical"),  // brake, then reverse
        AxisAfter(PadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTY, -0.575f), "Vertical"),      // brake beats light stick
        AxisAfter(PadAxis(kPad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f), "Vertical"),
    };
    EXPECT_THAT(vertical, Near({1.0f, 0.0f, -1.0f, -1.0f, 0.5f}));
}

TEST_F(SdlControllerTest, KeysAndStickTogetherNeitherCancelsTheOther) {
    Send(Key(SDL_SCANCODE_W, true));
    // The stick alone would give about 0.41 after its dead zone; that smaller value must not
    // replace the key's 1.
    EXPECT_FLOAT_EQ(AxisAfter(PadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTY, -0.5f), "Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(AxisAfter(PadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTY, 0.0f), "Vertical"), 1.0f);  // key still held
    // Stick and key now pull equally hard in opposite directions, and the result must be one of
    // them, not 0.
    Send(PadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTX, -1.0f));
    EXPECT_FLOAT_EQ(AxisAfter(Key(SDL_SCANCODE_D, true), "Horizontal"), 1.0f);  // keys win a tie
    EXPECT_FLOAT_EQ(AxisAfter(Key(SDL_SCANCODE_D, false), "Horizontal"), -1.0f);  // stick still held
}

// Y, Start and Back drive no axis, so only their key is checked; Start and Back both land on
// Escape.
TEST_F(SdlControllerTest, ButtonsMapToTheGamesButtonsAndKeys) {
    struct Case {
        SDL_GameControllerButton button;
        const char* axis;  // or nullptr
        KeyCode key;
        float value;
    };
    for (Case c : {Case{SDL_CONTROLLER_BUTTON_A, "Jump", KeyCode::JoystickButton0, 1.0f},
                   {SDL_CONTROLLER_BUTTON_B, "Fire2", KeyCode::JoystickButton1, 1.0f},
                   {SDL_CONTROLLER_BUTTON_X, "Fire1", KeyCode::JoystickButton2, 1.0f},
                   {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "VeltraShiftUp", KeyCode::JoystickButton10, 1.0f},
                   {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "VeltraShiftDown", KeyCode::JoystickButton9, 1.0f},
                   {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Horizontal", KeyCode::JoystickButton13, -1.0f},
                   {SDL_CONTROLLER_BUTTON_DPAD_UP, "Vertical", KeyCode::JoystickButton11, 1.0f},
                   {SDL_CONTROLLER_BUTTON_Y, nullptr, KeyCode::C, 0.0f},
                   {SDL_CONTROLLER_BUTTON_START, nullptr, KeyCode::Escape, 0.0f},
                   {SDL_CONTROLLER_BUTTON_BACK, nullptr, KeyCode::Escape, 0.0f}}) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
        Send(PadButton(kPad, c.button, true));
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        if (c.axis) {
            EXPECT_FLOAT_EQ(Input::GetAxisRaw(c.axis), c.value);
            // An axis held negative is not a pressed button: D-pad left puts Horizontal at -1 and
            // GetButtonDown stays false.
            EXPECT_EQ(Input::GetButtonDown(c.axis), c.value > 0);
        }
        // All cases run on one fixture, so a button left held would leak into the next case.
        Send(PadButton(kPad, c.button, false));
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(c.key));
        if (c.axis) {
            EXPECT_FLOAT_EQ(Input::GetAxisRaw(c.axis), 0.0f);
        }
    }
}

// Escape has two sources here. Start goes down and up while the keyboard's key is held, and only
// the release of the last source may end the key.
TEST_F(SdlControllerTest, PadStartAndKeyboardEscapeShareTheKey) {
    Send(Key(SDL_SCANCODE_ESCAPE, true));
    Send(PadButton(kPad, SDL_CONTROLLER_BUTTON_START, true));
    Send(PadButton(kPad, SDL_CONTROLLER_BUTTON_START, false));
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Send(Key(SDL_SCANCODE_ESCAPE, false));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(SdlControllerTest, PulledPadLetsGoOfEverythingItHeld) {
    Send(PadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTX, 1.0f));
    Send(PadAxis(kPad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f));
    Send(PadButton(kPad, SDL_CONTROLLER_BUTTON_A, true));
    Send(PadButton(kPad, SDL_CONTROLLER_BUTTON_START, true));
    Send(PadAxis(kPad + 1, SDL_CONTROLLER_AXIS_LEFTY, 0.575f));  // another pad, reversing
    Frame();
    // No event in this test announces the pads, yet the input from ids 3 and 4 must make two.
    ASSERT_EQ(sdl_.PadCount(), 2);
    ASSERT_TRUE(Input::GetButton("Jump"));
    // Until now the trigger's 1 outweighs the other pad's -0.5 on Vertical. Afterwards only the
    // -0.5 is left, and the buttons of the pulled pad report an ordinary release.
    Send(PadRemoved(kPad));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_NEAR(Input::GetAxisRaw("Vertical"), -0.5f, 1e-3f);  // the other pad's
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::JoystickButton0));
    EXPECT_EQ(sdl_.PadCount(), 1);
}

// The pad stays connected and sends no release, so losing focus itself has to centre the stick and
// let B go.
TEST_F(SdlControllerTest, FocusLostRestsEveryPad) {
    Send(PadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTX, -1.0f));
    Send(PadButton(kPad, SDL_CONTROLLER_BUTTON_B, true));
    Frame();
    Send(FocusLost());
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_TRUE(Input::GetButtonUp("Fire2"));
}

TEST_F(SdlControllerTest, TiltKeysEaseAccelerationXWhileNoPadSensorReports) {
    std::vector<float> x;
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) Frame(), x.push_back(Input::acceleration().x);
    };
    Send(Key(SDL_SCANCODE_PERIOD, true));
    // The third step would reach 0.6 and is held at 0.5.
    frames(3);
    // No frame passes between the two key events, so the fourth value already heads the other way:
    // 0.5 - 0.2 = 0.3.
    Send(Key(SDL_SCANCODE_PERIOD, false));
    Send(Key(SDL_SCANCODE_COMMA, true));
    frames(6);
    Send(Key(SDL_SCANCODE_COMMA, false));
    // With both keys up the tilt returns to 0 and stops there; a full step from -0.1 would
    // overshoot to 0.1.
    frames(3);
    // 2 g/s over 0.1 s frames: 0.2 a frame, up to ±0.5 and back.
    EXPECT_THAT(x, Near({0.2f, 0.4f, 0.5f, 0.3f, 0.1f, -0.1f, -0.3f, -0.5f, -0.5f, -0.3f, -0.1f, 0.0f}));
    EXPECT_FLOAT_EQ(kKeyTilt, 0.5f);
}

TEST_F(SdlControllerTest, PadAccelerometerReadsInThePhoneConvention) {
    // Held level, rolled right by 30°: the force holding it up leans toward its left side.
    const float g = SDL_STANDARD_GRAVITY;
    // sin 30° is 0.5 and cos 30° is 0.866. SDL reports m/s², while the expected result is in g
    // with the sign turned, so -0.5 g and 0.866 g read as 0.5 and -0.866.
    Send(PadAccelerometer(kPad, -0.5f * g, 0.866f * g, 0.0f));
    Send(Key(SDL_SCANCODE_COMMA, true));  // ignored while the sensor reports
    Frame();
    EXPECT_THAT((std::vector<float>{Input::acceleration().x, Input::acceleration().y, Input::acceleration().z}),
                Near({0.5f, -0.866f, 0.0f}));
    // The comma key has been held since before the previous frame, yet the next reading is -0.2
    // and not -0.4: the key tilt does not build up while the sensor reports.
    Send(PadRemoved(kPad));
    Frame();
    EXPECT_NEAR(Input::acceleration().x, -0.2f, 1e-4f);  // back to the tilt keys
}

}  // namespace
}  // namespace Engine::Testing
