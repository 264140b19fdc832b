/*
 * Checks the path from SDL events to the engine's Input for keys, typed text, mouse, wheel and
 * touch. The first tests call the scancode and mouse button mappings directly; the rest send
 * events through the fixture, step a frame and read Input. Held keys and positions last across
 * frames, while presses, releases, text and ended touches show for one frame, so the number of
 * Frame calls between an event and its check matters.
 */
#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

#include "SdlInputFixture.h"
#include "engine/input/SdlKeyMap.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

auto Near(std::vector<float> expected) { return Pointwise(FloatNear(1e-5f), expected); }

// SDL numbers the digit row and the keypad from 1 to 9 with 0 last, so 0 is checked apart from its
// neighbours. Both Return scancodes give one key, and a scancode without an engine key gives None.
TEST(SdlKeyMap, ScancodesNameThePhysicalKey) {
    struct Case {
        SDL_Scancode scancode;
        KeyCode key;
    };
    for (Case c : {Case{SDL_SCANCODE_W, KeyCode::W},
                   {SDL_SCANCODE_X, KeyCode::X},
                   {SDL_SCANCODE_Z, KeyCode::Z},
                   {SDL_SCANCODE_1, KeyCode::Alpha1},
                   {SDL_SCANCODE_9, KeyCode::Alpha9},
                   {SDL_SCANCODE_0, KeyCode::Alpha0},
                   {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
                   {SDL_SCANCODE_KP_4, KeyCode::Keypad4},
                   {SDL_SCANCODE_F12, KeyCode::F12},
                   {SDL_SCANCODE_RETURN2, KeyCode::Return},
                   {SDL_SCANCODE_RALT, KeyCode::RightAlt},
                   {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
                   {SDL_SCANCODE_APPLICATION, KeyCode::None},
                   {SDL_SCANCODE_UNKNOWN, KeyCode::None}}) {
        EXPECT_EQ(KeyCodeFromScancode(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
    }
}

// Works backwards from the mapping: it collects each key that some scancode yields, then walks the
// engine's keyboard range by number. Every value from Backspace to Print must therefore be a
// mapped key, and a new one without a scancode fails here.
TEST(SdlKeyMap, EveryKeyboardKeyOfTheEngineHasAScancode) {
    std::set<KeyCode> reached;
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) reached.insert(KeyCodeFromScancode(code));
    for (int i = static_cast<int>(KeyCode::Backspace); i <= static_cast<int>(KeyCode::Print); ++i)
        EXPECT_TRUE(reached.contains(static_cast<KeyCode>(i))) << KeyCodeName(static_cast<KeyCode>(i));
}

// SDL counts left 1, middle 2, right 3, so right and middle trade places on the way to 0, 1, 2. X2
// is 5 in SDL and gives 4, and a number without a mapping gives -1.
TEST(SdlKeyMap, MouseButtonsInTheEnginesOrder) {
    EXPECT_THAT((std::vector<int>{MouseButtonFromSdl(SDL_BUTTON_LEFT), MouseButtonFromSdl(SDL_BUTTON_RIGHT),
                                  MouseButtonFromSdl(SDL_BUTTON_MIDDLE), MouseButtonFromSdl(SDL_BUTTON_X2),
                                  MouseButtonFromSdl(9)}),
                ElementsAre(0, 1, 2, 4, -1));
}

TEST_F(SdlInputTest, KeysDriveTheGamesAxesAndButtons) {
    struct Case {
        SDL_Scancode scancode;
        const char* axis;
        float raw;
    };
    for (Case c : {Case{SDL_SCANCODE_W, "Vertical", 1.0f},
                   {SDL_SCANCODE_UP, "Vertical", 1.0f},
                   {SDL_SCANCODE_S, "Vertical", -1.0f},
                   {SDL_SCANCODE_LEFT, "Horizontal", -1.0f},
                   {SDL_SCANCODE_D, "Horizontal", 1.0f},
                   {SDL_SCANCODE_SPACE, "Jump", 1.0f},
                   {SDL_SCANCODE_LALT, "Fire2", 1.0f},
                   {SDL_SCANCODE_LSHIFT, "VeltraShiftUp", 1.0f}}) {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        Send(Key(c.scancode, true));
        Frame();
        EXPECT_FLOAT_EQ(Input::GetAxisRaw(c.axis), c.raw);
        // Only the positive side of an axis counts as a pressed button: S holds Vertical at -1,
        // and GetButton is false for it.
        EXPECT_TRUE(Input::GetButton(c.axis) == (c.raw > 0));
        // W and Up share Vertical, so a press left over from one case would hide a broken mapping
        // in the next.
        Send(Key(c.scancode, false));
        Frame();
        EXPECT_FLOAT_EQ(Input::GetAxisRaw(c.axis), 0.0f);
    }
}

// The smoothed axis climbs by 0.3 a frame whatever the extra presses do. A repeat taken for a new
// press would make GetKeyDown true again in the third frame.
TEST_F(SdlInputTest, HeldKeySmoothsItsAxisAndAutoRepeatChangesNothing) {
    std::vector<float> vertical;
    for (int i = 0; i < 3; ++i) {
        Send(Key(SDL_SCANCODE_W, true));  // the first, then repeats
        Frame();
        vertical.push_back(Input::GetAxis("Vertical"));
    }
    EXPECT_THAT(vertical, Near({0.3f, 0.6f, 0.9f}));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
}

TEST_F(SdlInputTest, GameKeysReadByKeyCode) {
    for (auto [scancode, key] : {std::pair{SDL_SCANCODE_E, KeyCode::E}, {SDL_SCANCODE_L, KeyCode::L},
                                 {SDL_SCANCODE_C, KeyCode::C}, {SDL_SCANCODE_ESCAPE, KeyCode::Escape}}) {
        Send(Key(scancode, true));
        Send(Key(scancode, false));  // a tap between two frames
        // The press shows in this frame and the release only in the next. If both took effect at
        // once, code that polls once a frame would miss the tap.
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(key)) << KeyCodeName(key);
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(key)) << KeyCodeName(key);
    }
}

// Both scancodes map to Return, so the key has to stay down while either of them is held.
TEST_F(SdlInputTest, TwoPhysicalKeysForOneKeyReleaseOnlyWithTheLast) {
    Send(Key(SDL_SCANCODE_RETURN, true));
    Send(Key(SDL_SCANCODE_RETURN2, true));
    Send(Key(SDL_SCANCODE_RETURN, false));
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Return));
    Send(Key(SDL_SCANCODE_RETURN2, false));
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
}

TEST_F(SdlInputTest, TypedTextIsReadForOneFrame) {
    Send(Text("h\xC3\xA9"));  // "hé"
    Send(Text("!"));
    Frame();
    // Text events that arrive before one frame are joined in order, and the bytes stay UTF-8, with
    // é as C3 A9.
    EXPECT_EQ(Input::inputString(), "h\xC3\xA9!");
    Frame();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(SdlInputTest, MouseInDrawablePixelsFromTheBottom) {
    Send(MouseMotion(100, 50));
    Frame();
    // SDL measures y from the top and Input from the bottom, so row 0 becomes kHeight - 1.
    EXPECT_EQ(Input::mousePosition(), Vector3(100, kHeight - 1 - 50, 0));
    // The pointer goes 30 right and from y 50 to 40; ten less in SDL's y has to read as a positive
    // Mouse Y.
    Send(MouseMotion(130, 40));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);  // 30 px × 0.1
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 1.0f);   // moved up
    Send(MouseMotion(700, 500, SDL_TOUCH_MOUSEID));      // made up from a touch: ignored
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector3(130, kHeight - 1 - 40, 0));
}

TEST_F(SdlInputTest, MouseButtonsPressWhereTheyAre) {
    struct Case {
        Uint8 sdlButton;
        int button;
    };
    for (Case c : {Case{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}}) {
        // No motion event comes first, so the position must be taken from the button event itself.
        Send(MouseButton(c.sdlButton, true, 10, 20));
        Frame();
        EXPECT_TRUE(Input::GetMouseButtonDown(c.button)) << c.button;
        EXPECT_EQ(Input::mousePosition(), Vector3(10, kHeight - 1 - 20, 0));
        Send(MouseButton(c.sdlButton, false, 10, 20));
        Frame();
        EXPECT_TRUE(Input::GetMouseButtonUp(c.button)) << c.button;
    }
    Send(MouseButton(SDL_BUTTON_RIGHT, true, 0, 0));
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire2"));  // right button is the boost, like left Alt
}

// A notch is worth 0.1, fractions included, and each reading covers the notches of its own frame
// alone. The flag on the third event turns the sign, so 1 reads as -0.1.
TEST_F(SdlInputTest, WheelNotchesAwayFromTheUserArePositive) {
    std::vector<float> scroll;
    for (SDL_Event wheel : {Wheel(1.0f), Wheel(-2.0f), Wheel(1.0f, true), Wheel(0.5f)}) {
        Send(wheel);
        Frame();
        scroll.push_back(Input::GetAxisRaw("Mouse ScrollWheel"));
    }
    EXPECT_THAT(scroll, Near({0.1f, -0.2f, -0.1f, 0.05f}));
}

// The finger coordinates used below, 0, 0.25, 0.5 and 1, are exact in binary, so positions come
// out as whole pixels and can be compared with ==.
struct Seen {
    int fingerId;
    TouchPhase phase;
    Vector2 position;
    bool operator==(const Seen&) const = default;
};
// GoogleTest finds this by argument-dependent lookup and prints readable failures with it instead
// of raw bytes.
void PrintTo(const Seen& s, std::ostream* out) {
    *out << "finger " << s.fingerId << " phase " << static_cast<int>(s.phase) << " at " << s.position;
}

class SdlTouchTest : public SdlInputTest {
protected:
    // Keeps the order of Input::touches(), which the ElementsAre checks depend on.
    std::vector<Seen> Touches() {
        std::vector<Seen> seen;
        for (const Touch& t : Input::touches()) seen.push_back({t.fingerId, t.phase, t.position});
        return seen;
    }
};

TEST_F(SdlTouchTest, FingersGetSmallStableIdsAndPixelPositions) {
    using enum TouchPhase;
    // The expected values fit an 800 by 600 surface with y turned over: (0.25, 0.25) becomes 0.25
    // * 800 = 200 and 0.75 * 600 = 450. Unlike the mouse there is no - 1, so a y of 0 gives 600.
    // SDL's ids 90001 and 4 become 0 and 1 in order of arrival.
    Send(Finger(SDL_FINGERDOWN, 90001, 0.25f, 0.25f));
    Send(Finger(SDL_FINGERDOWN, 4, 0.5f, 1.0f));
    Frame();
    EXPECT_THAT(Touches(), ElementsAre(Seen{0, Began, {200, 450}}, Seen{1, Began, {400, 0}}));
    Send(Finger(SDL_FINGERMOTION, 90001, 0.5f, 0.5f));
    Frame();
    EXPECT_THAT(Touches(), ElementsAre(Seen{0, Moved, {400, 300}}, Seen{1, Stationary, {400, 0}}));
    // (400, 300) - (200, 450) = (200, -150); moving down the screen lowers y.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(200, -150));
    // The lifted finger is still listed as Ended in the coming frame, so its id 0 stays taken and
    // the newcomer gets 2.
    Send(Finger(SDL_FINGERUP, 90001, 0.5f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 555, 0.0f, 0.0f));  // a new finger in the same frame: not id 0 yet
    Frame();
    EXPECT_THAT(Touches(), ElementsAre(Seen{0, Ended, {400, 300}}, Seen{1, Stationary, {400, 0}},
                                       Seen{2, Began, {0, 600}}));
    Send(Finger(SDL_FINGERDOWN, 90001, 1.0f, 0.0f));  // the freed id is handed out again
    // Id 0 now comes last, because the list follows the order of touching down and not the ids.
    Frame();
    EXPECT_THAT(Touches(), ElementsAre(Seen{1, Stationary, {400, 0}}, Seen{2, Stationary, {0, 600}},
                                       Seen{0, Began, {800, 600}}));
}

// A motion or a lift without a touch-down before it must not create a touch.
TEST_F(SdlTouchTest, UnknownFingersAreIgnored) {
    Send(Finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f));
    Send(Finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlTouchTest, FocusLostLetsGoOfKeysButtonsAndFingers) {
    Send(Key(SDL_SCANCODE_W, true));
    Send(MouseButton(SDL_BUTTON_LEFT, true, 5, 5));
    Send(Finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f));
    Frame();
    ASSERT_TRUE(Input::GetKey(KeyCode::W));
    // No release events come with the loss of focus, so Input has to end everything itself. The
    // finger ends as Canceled rather than Ended, which lets a game tell it from a real lift.
    Send(FocusLost());
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    EXPECT_THAT(Touches(), ElementsAre(Seen{0, TouchPhase::Canceled, {400, 300}}));
    Send(Key(SDL_SCANCODE_W, false));  // the late release of a key already let go
    Frame();
    EXPECT_FALSE(Input::anyKey());
    // The cancelled touch was listed for one frame and is gone now.
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace Engine::Testing
