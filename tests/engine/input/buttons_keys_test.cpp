/*
 * Covers the parts of input that are on or off or go through phases: keys, named buttons, mouse
 * buttons, key names and touches. Events go into an InputSystem between frames, and a frame turns
 * them into the state that Input reports, so a press or release shows as an edge for one frame.
 * Several tests record a state per frame and compare the whole sequence, which catches an edge
 * that comes late, twice or not at all. The mouse presence test builds its own runtime for each
 * case, while the others share the fixture's.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "InputFixture.h"
#include "engine/input/KeyCode.h"

namespace Engine::Testing {
namespace {

// "held/down/up" of a key or button over a run of frames, one string a frame.
struct Edges {
    // down is set in the frame of the press, together with held. up is set in the first frame
    // without held, so held and up don't occur together in the four states below.
    bool held, down, up;
    bool operator==(const Edges&) const = default;
};
// Lets gtest print a failed comparison in words, such as "held down" for kPressed, and not as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Edges& e) {
    return out << (e.held ? "held" : "-") << (e.down ? " down" : "") << (e.up ? " up" : "");
}
constexpr Edges kIdle{false, false, false}, kPressed{true, true, false}, kHeld{true, false, false},
    kReleased{false, false, true};

class ButtonsTest : public InputTest {
protected:
    Edges Key(KeyCode key) { return {Input::GetKey(key), Input::GetKeyDown(key), Input::GetKeyUp(key)}; }
    Edges Button(const char* name) {
        return {Input::GetButton(name), Input::GetButtonDown(name), Input::GetButtonUp(name)};
    }
};

TEST_F(ButtonsTest, KeyEdgesLastExactlyOneFrame) {
    Frame();
    EXPECT_EQ(Key(KeyCode::E), kIdle);
    input_.KeyDown(KeyCode::E);
    std::vector<Edges> frames;
    // The comma makes both calls the loop body: run the frame, then record it.
    for (int i = 0; i < 3; ++i) Frame(), frames.push_back(Key(KeyCode::E));
    input_.KeyUp(KeyCode::E);
    for (int i = 0; i < 2; ++i) Frame(), frames.push_back(Key(KeyCode::E));
    EXPECT_THAT(frames, ::testing::ElementsAre(kPressed, kHeld, kHeld, kReleased, kIdle));
}

TEST_F(ButtonsTest, TapBetweenTwoFramesIsStillSeen) {
    Frame();
    input_.KeyDown(KeyCode::L);
    input_.KeyUp(KeyCode::L);
    Frame();
    // Both events came before this frame. The press is reported first and the release waits for
    // the next frame, or a quick tap on a slow frame would be lost.
    EXPECT_EQ(Key(KeyCode::L), kPressed);
    Frame();
    EXPECT_EQ(Key(KeyCode::L), kReleased);
    Frame();
    EXPECT_EQ(Key(KeyCode::L), kIdle);
}

TEST_F(ButtonsTest, RepeatedKeyDownFromAutoRepeatGivesOneEdge) {
    input_.KeyDown(KeyCode::C);
    Frame();
    // Operating systems repeat the key-down event while a key is held. Since the key is already
    // down, this must not count as a new press.
    input_.KeyDown(KeyCode::C);
    Frame();
    EXPECT_EQ(Key(KeyCode::C), kHeld);
}

TEST_F(ButtonsTest, ButtonFollowsEitherOfItsKeysWithOneEdgeEachWay) {
    input_.KeyDown(KeyCode::LeftControl);
    Frame();
    EXPECT_EQ(Button("Fire1"), kPressed);
    input_.MouseButton(0, true);  // second key of the same button: no new edge
    Frame();
    EXPECT_EQ(Button("Fire1"), kHeld);
    input_.KeyUp(KeyCode::LeftControl);
    Frame();
    // The button stays held while one of its keys is down. Its release comes with the last key,
    // though LeftControl itself went up in this frame.
    EXPECT_EQ(Button("Fire1"), kHeld);
    EXPECT_TRUE(Input::GetMouseButton(0));
    input_.MouseButton(0, false);
    Frame();
    EXPECT_EQ(Button("Fire1"), kReleased);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(ButtonsTest, DefaultButtonsAnswerToTheirKeys) {
    struct Case {
        const char* button;
        KeyCode key;
    };
    // Naming Case in the first entry gives the list its type, so the others can be bare braces.
    for (Case c : {Case{"Fire2", KeyCode::LeftAlt},
                   {"Fire2", KeyCode::Mouse1},
                   {"Jump", KeyCode::Space},
                   {"VeltraShiftUp", KeyCode::LeftShift},
                   {"VeltraShiftUp", KeyCode::PageUp},
                   {"VeltraShiftDown", KeyCode::Z},
                   {"VeltraShiftDown", KeyCode::PageDown}}) {
        SCOPED_TRACE(std::string(c.button) + " by " + std::string(KeyCodeName(c.key)));
        input_.KeyDown(c.key);
        Frame();
        // No idle frame is needed between entries. The button was released in the last frame, so
        // the next key is a new press even when it belongs to the same button.
        EXPECT_EQ(Button(c.button), kPressed);
        input_.KeyUp(c.key);
        Frame();
        EXPECT_EQ(Button(c.button), kReleased);
    }
}

TEST_F(ButtonsTest, ButtonOverrideActsLikeItsKey) {
    ASSERT_TRUE(input_.SetButtonOverride("Jump", true));
    Frame();
    EXPECT_EQ(Button("Jump"), kPressed);
    // The override moves the axis of the same name as well. It ramps like a key, so the test asks
    // for more than 0 and not for 1.
    EXPECT_GT(Input::GetAxis("Jump"), 0.0f);
    ASSERT_TRUE(input_.SetButtonOverride("Jump", false));
    Frame();
    EXPECT_EQ(Button("Jump"), kReleased);
}

TEST_F(ButtonsTest, AnyKeyCoversKeysAndMouseButtons) {
    Frame();
    EXPECT_FALSE(Input::anyKey());
    input_.MouseButton(2, true);
    Frame();
    EXPECT_TRUE(Input::anyKey());
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    EXPECT_FALSE(Input::GetMouseButton(7));  // no such button
}

TEST(MousePresence, MouseExistsOnceItReportsAnything) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; they get
        // the InputSystem as an argument.
        void (*report)(InputSystem&);
        bool present;
    };
    const Case cases[] = {
        {"nothing yet", [](InputSystem&) {}, false},
        {"a move", [](InputSystem& in) { in.MouseMove({10, 20}); }, true},
        {"a button", [](InputSystem& in) { in.MouseButton(0, true); }, true},
        {"a wheel notch", [](InputSystem& in) { in.MouseWheel(1.0f); }, true},
        {"keys and fingers only",
         [](InputSystem& in) {
             in.KeyDown(KeyCode::A);
             in.TouchBegin(0, {5, 5});
         },
         false},
    };
    for (const Case& c : cases) {
        // A new runtime and input system for each case keep a mouse reported in one from counting
        // as present in the next.
        Runtime runtime(RuntimeOptions{true, 0.1});
        InputSystem input;
        runtime.AddSystem(&input);
        c.report(input);
        runtime.RunFrame();
        EXPECT_EQ(Input::mousePresent(), c.present) << c.name;
        // input is declared after runtime and is destroyed first, so it is taken out while the
        // runtime's pointer to it is still good.
        runtime.RemoveSystem(&input);
    }
}

TEST(KeyCodeNames, ScriptSpellingsMapToKeys) {
    struct Case {
        const char* name;
        std::optional<KeyCode> key;
    };
    // Case, spaces and underscores make no difference, and a bare digit means the key in the top
    // row. "Shift" gives nothing, as it doesn't say left or right.
    for (Case c : {Case{"LeftShift", KeyCode::LeftShift},
                   {"left shift", KeyCode::LeftShift},
                   {"left_shift", KeyCode::LeftShift},
                   {"a", KeyCode::A},
                   {"A", KeyCode::A},
                   {"space", KeyCode::Space},
                   {"1", KeyCode::Alpha1},
                   {"Alpha0", KeyCode::Alpha0},
                   {"F12", KeyCode::F12},
                   {"backquote", KeyCode::BackQuote},
                   {"mouse0", KeyCode::Mouse0},
                   {"Escape", KeyCode::Escape},
                   {"None", std::nullopt},
                   {"", std::nullopt},
                   {"Shift", std::nullopt},
                   {"F13", std::nullopt}}) {
        EXPECT_EQ(KeyCodeFromName(c.name), c.key) << "'" << c.name << "'";
    }
    // Relies on the codes running without gaps from 1 to kKeyCodeCount - 1. A new key without a
    // name, or with a name that another key already has, fails here.
    for (int i = 1; i < kKeyCodeCount; ++i) {  // every name reads back as its key
        auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    }
}

class TouchTest : public InputTest {
protected:
    std::vector<TouchPhase> Phases() {
        std::vector<TouchPhase> phases;
        // Phases come in the order of touch index, which the tests below compare as a fixed
        // sequence.
        for (int i = 0; i < Input::touchCount(); ++i) phases.push_back(Input::GetTouch(i).phase);
        return phases;
    }
};

TEST_F(TouchTest, FingerGoesThroughItsPhasesOneFrameEach) {
    using enum TouchPhase;
    input_.TouchBegin(3, {10, 20});
    Frame();
    EXPECT_THAT(Phases(), ::testing::ElementsAre(Began));
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    input_.TouchMove(3, {15, 18});
    Frame();
    EXPECT_THAT(Phases(), ::testing::ElementsAre(Moved));
    // The change since the last frame: (15, 18) - (10, 20) = (5, -2).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, -2));
    Frame();
    // The finger is still down but sent nothing, so its phase changes by itself and the delta must
    // go back to zero.
    EXPECT_THAT(Phases(), ::testing::ElementsAre(Stationary));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero);
    input_.TouchEnd(3, {15, 18});
    Frame();
    EXPECT_THAT(Phases(), ::testing::ElementsAre(Ended));
    // An ended touch stays in the list for one frame, so that its end can be read, and is gone in
    // the next.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);  // out of range: an empty touch
}

TEST_F(TouchTest, QuickTapAndCancelAreEachSeen) {
    using enum TouchPhase;
    input_.TouchBegin(0, {1, 1});
    input_.TouchEnd(0, {1, 1});
    input_.TouchBegin(1, {50, 50});
    Frame();
    // Finger 0 was already lifted but reports Began first. Its Ended comes a frame later, beside
    // finger 1's Canceled, so neither touch skips a phase.
    EXPECT_THAT(Phases(), ::testing::ElementsAre(Began, Began));
    input_.TouchCancel(1, {50, 50});
    Frame();
    EXPECT_THAT(Phases(), ::testing::ElementsAre(Ended, Canceled));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchTest, AccelerationIsWhatTheDeviceLastSaid) {
    EXPECT_EQ(Input::acceleration(), Vector3::zero);
    // No frame runs here: unlike keys and touches, the reading is visible as soon as it is set,
    // and it is zero until then.
    input_.SetAcceleration({0.25f, -1.0f, 0.0f});
    EXPECT_EQ(Input::acceleration(), Vector3(0.25f, -1.0f, 0.0f));
}

}  // namespace
}  // namespace Engine::Testing
