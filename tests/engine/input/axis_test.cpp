/*
 * Covers how an axis gets its value from keys, sticks, the mouse and overrides. Each test feeds
 * input_ as a device would, runs frames, and reads the result through the static Input calls;
 * nothing is read before a frame has run. Trace records an axis over several frames, which shows
 * the shape of a ramp and not just its end. Since axes keep their value between frames, the order
 * of calls within a test matters: many expected numbers start from where the last Trace stopped.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "InputFixture.h"
#include "engine/core/Log.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::HasSubstr;
using ::testing::Pointwise;

class AxisTest : public InputTest {
protected:
    // The axis after each of a run of frames.
    std::vector<float> Trace(std::string_view axis, int frames, bool raw = false) {
        std::vector<float> values;
        for (int i = 0; i < frames; ++i) {
            // The frame runs before the read, so the first value already includes one step of the
            // ramp.
            Frame();
            values.push_back(raw ? Input::GetAxisRaw(axis) : Input::GetAxis(axis));
        }
        return values;
    }
};

// Also requires the same number of values. The tolerance is for rounding, as adding float steps of
// 0.3 doesn't give exact decimals.
auto Near(std::vector<float> expected) { return Pointwise(FloatNear(1e-5f), expected); }

TEST_F(AxisTest, HeldKeyRampsAtSensitivityAndReturnsAtGravity) {
    input_.KeyDown(KeyCode::RightArrow);
    // The fourth step would reach 1.2 and is held at 1. On the way back the last step would go
    // from 0.1 to -0.2 and stops at 0.
    EXPECT_THAT(Trace("Horizontal", 4), Near({0.3f, 0.6f, 0.9f, 1.0f}));
    input_.KeyUp(KeyCode::RightArrow);
    EXPECT_THAT(Trace("Horizontal", 4), Near({0.7f, 0.4f, 0.1f, 0.0f}));
}

TEST_F(AxisTest, RawAxisJumpsWithTheKeys) {
    input_.KeyDown(KeyCode::S);
    EXPECT_THAT(Trace("Vertical", 2, true), Near({-1.0f, -1.0f}));
    input_.KeyDown(KeyCode::W);  // both directions cancel
    EXPECT_THAT(Trace("Vertical", 1, true), Near({0.0f}));
    input_.KeyUp(KeyCode::S);
    input_.KeyUp(KeyCode::W);
    EXPECT_THAT(Trace("Vertical", 1, true), Near({0.0f}));
}

TEST_F(AxisTest, ReversingSnapsThroughZero) {
    input_.KeyDown(KeyCode::D);
    // Called just to move the axis to 0.6; the values aren't needed.
    Trace("Horizontal", 2);
    input_.KeyUp(KeyCode::D);
    input_.KeyDown(KeyCode::A);
    // From 0.6 to 0 at once, then on at sensitivity: not 0.6 → 0.3 → 0 → -0.3.
    EXPECT_THAT(Trace("Horizontal", 2), Near({-0.3f, -0.6f}));
}

TEST_F(AxisTest, WithoutSnapReversingSweepsBack) {
    // snap is the one setting changed here, as the steps below are still 0.3. From 0.6 the axis
    // passes through 0.3 and 0 before it turns negative.
    input_.DefineAxis({.name = "Throttle", .positive = KeyCode::W, .negative = KeyCode::S, .snap = false});
    input_.KeyDown(KeyCode::W);
    Trace("Throttle", 2);
    input_.KeyUp(KeyCode::W);
    input_.KeyDown(KeyCode::S);
    EXPECT_THAT(Trace("Throttle", 3), Near({0.3f, 0.0f, -0.3f}));
}

TEST_F(AxisTest, SmoothingRunsOnUnscaledTimeWhilePaused) {
    // A paused game has scaled frame times of 0, so a ramp that used them would never leave 0 and
    // menus couldn't be steered.
    runtime_.time().timeScale = 0.0f;
    input_.KeyDown(KeyCode::UpArrow);
    EXPECT_THAT(Trace("Vertical", 2), Near({0.3f, 0.6f}));
}

TEST_F(AxisTest, StickAndKeysTogetherTheLargerMagnitudeWins) {
    input_.SetAnalogue("Horizontal", "pad0", 0.5f);
    EXPECT_THAT(Trace("Horizontal", 1), Near({0.5f}));  // a stick is raw: no ramp
    input_.KeyDown(KeyCode::RightArrow);
    EXPECT_THAT(Trace("Horizontal", 2), Near({0.5f, 0.6f}));  // keys 0.3 < stick, then keys 0.6
    input_.SetAnalogue("Horizontal", "pad0", -0.8f);
    EXPECT_THAT(Trace("Horizontal", 1), Near({0.9f}));  // keys still ramping, not reset by the stick
    input_.KeyUp(KeyCode::RightArrow);
    EXPECT_THAT(Trace("Horizontal", 2), Near({-0.8f, -0.8f}));  // keys fall 0.6, 0.3: the stick is larger
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -0.8f);
    input_.SetAnalogue("Horizontal", "pad0", 0.0f);  // stick released
    // The keys had 0.3 left after the two frames above and lose it in this one, so with the stick
    // at rest the axis is exactly 0.
    EXPECT_THAT(Trace("Horizontal", 1), Near({0.0f}));
}

TEST_F(AxisTest, TwoDevicesOnOneAxisTheLargerWins) {
    // Values are kept by source name. pad1 going back to 0 therefore uncovers pad0's 0.4, which
    // was never sent again.
    input_.SetAnalogue("Vertical", "pad0", 0.4f);
    input_.SetAnalogue("Vertical", "pad1", -0.7f);
    EXPECT_THAT(Trace("Vertical", 1), Near({-0.7f}));
    input_.SetAnalogue("Vertical", "pad1", 0.0f);
    EXPECT_THAT(Trace("Vertical", 1), Near({0.4f}));
}

TEST_F(AxisTest, DeadZoneSilencesSmallValuesAndRescalesTheRest) {
    input_.DefineAxis({.name = "Steer", .deadZone = 0.2f});
    std::vector<float> values;
    // Past the dead zone the value is (|v| - 0.2) / 0.8 with its sign kept: 0.6 gives 0.5 and -1
    // still gives -1. The edge itself, -0.2, gives 0, so the axis doesn't jump as the stick leaves
    // the zone.
    for (float stick : {0.1f, -0.2f, 0.6f, -1.0f}) {
        input_.SetAnalogue("Steer", "pad0", stick);
        Frame();
        values.push_back(Input::GetAxis("Steer"));
    }
    EXPECT_THAT(values, Near({0.0f, 0.0f, 0.5f, -1.0f}));
}

TEST_F(AxisTest, TriggerPastThePressPointHoldsTheButton) {
    // The value goes to the axis that shares the button's name, and the button follows from it.
    // The press point lies somewhere between 0.3 and 0.9.
    input_.SetAnalogue("Fire2", "pad0 right trigger", 0.3f);
    Frame();
    EXPECT_FALSE(Input::GetButton("Fire2"));
    input_.SetAnalogue("Fire2", "pad0 right trigger", 0.9f);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Fire2"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Fire2"), 0.9f);
}

TEST_F(AxisTest, OverrideHoldsTheAxisOverKeysAndSticksUntilCleared) {
    input_.KeyDown(KeyCode::UpArrow);
    input_.SetAnalogue("Vertical", "pad0", 1.0f);
    // A value smaller than the stick's 1.0 shows that the override replaces the other sources and
    // doesn't compete with them by size.
    ASSERT_TRUE(input_.SetAxisOverride("Vertical", -0.25f));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.25f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -0.25f);
    ASSERT_TRUE(input_.ClearOverride("Vertical"));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
}

TEST_F(AxisTest, MouseAxesReadThisFramesMovementOnly) {
    input_.MouseMove({100, 100});  // the first position is no movement
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    // Both moves fall in one frame and add up: from (100, 100) to (130, 90) is (30, -10), or 3 and
    // -1 after the factor of 0.1.
    input_.MouseMove({110, 95});
    input_.MouseMove({130, 90});
    input_.MouseWheel(-1.0f);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);  // 30 px × 0.1
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), -0.1f);
    EXPECT_EQ(Input::mousePosition(), Vector3(130, 90, 0));
    // Movement and wheel start again from 0 each frame, so without new events they don't keep
    // scrolling or turning.
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(AxisTest, UnknownNamesReadIdleAndWarnOncePerName) {
    std::vector<std::string> warnings;
    int listener = Debug::AddListener([&](const LogEntry& e) {
        if (e.type == LogType::Warning) warnings.push_back(e.message);
    });
    Frame();
    // Five calls use two unknown names, and two warnings are expected: the record of names is
    // shared by axis reads, button reads and overrides. Warning on each call would flood the log
    // from code that asks every frame.
    EXPECT_EQ(Input::GetAxis("Horizontl"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontl"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Horizontl"));
    EXPECT_FALSE(Input::GetButtonDown("Fire9"));
    EXPECT_FALSE(input_.SetAxisOverride("Fire9", 1.0f));
    // The listener writes to the local warnings vector by reference, so it has to go before the
    // test returns.
    Debug::RemoveListener(listener);
    EXPECT_THAT(warnings, ElementsAre(HasSubstr("'Horizontl'"), HasSubstr("'Fire9'")));
}

}  // namespace
}  // namespace Engine::Testing
