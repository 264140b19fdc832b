// With phone controls on a desktop the left mouse button is a finger: it touches, moves and lifts
// like one, beside real fingers, and is no longer mouse button 0. Without them it stays the mouse.
#include <gmock/gmock.h>

#include "SdlInputFixture.h"

namespace Engine::Testing {
namespace {

class MouseFingerTest : public SdlInputTest {
protected:
    void PhoneControls(bool on) {
        ApplicationInfo info = saved_;
        info.touch = on;
        Application::Configure(info);
    }
    ~MouseFingerTest() override { Application::Configure(saved_); }

    ApplicationInfo saved_ = Application::Info();
};

TEST_F(MouseFingerTest, TheLeftButtonIsAFingerOnlyWithPhoneControls) {
    for (bool phone : {true, false}) {
        SCOPED_TRACE(phone ? "phone controls" : "desktop");
        PhoneControls(phone);
        Send(MouseButton(SDL_BUTTON_LEFT, true, 100, 50));
        Frame();
        EXPECT_EQ(Input::GetMouseButton(0), !phone);
        ASSERT_EQ(Input::touchCount(), phone ? 1 : 0);
        if (phone) {
            EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
            EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, kHeight - 1 - 50));
        }
        Send(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));  // a real finger beside it gets its own id
        Send(MouseMotion(130, 50));
        Frame();
        ASSERT_EQ(Input::touchCount(), phone ? 2 : 1);
        if (phone) {
            EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
            EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 0));
            EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
        }
        EXPECT_EQ(Input::mousePosition(), Vector3(130, kHeight - 1 - 50, 0)) << "the pointer still moves";
        Send(MouseButton(SDL_BUTTON_LEFT, false, 130, 50));
        Send(Finger(SDL_FINGERUP, 42, 0.5f, 0.5f));
        Frame();
        if (phone) EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
        Frame();
        EXPECT_EQ(Input::touchCount(), 0);
        EXPECT_FALSE(Input::GetMouseButton(0));
    }
}

TEST_F(MouseFingerTest, RightButtonStaysTheBoostWithPhoneControls) {
    PhoneControls(true);
    Send(MouseButton(SDL_BUTTON_RIGHT, true, 10, 10));
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire2"));
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace Engine::Testing
