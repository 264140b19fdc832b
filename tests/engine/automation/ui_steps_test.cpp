// The UI steps on widgets built in code: a click goes through the event system (so whatever
// covers the widget takes it), a drag moves a slider, typed text lands in the focused field, and
// text waits and expectations read what a widget shows.
#include <gmock/gmock.h>

#include "RunnerFixture.h"
#include "engine/automation/UiSteps.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/runtime/Time.h"

namespace Engine::Testing {
namespace {

using ::testing::HasSubstr;

class UiStepsTest : public RunnerTest {
protected:
    // The UI steps are registered here so that they are known before Run parses a script. The UI
    // system joins the runtime after the runner and the input system, which the base constructor
    // added.
    UiStepsTest() {
        RegisterUiSteps();
        ui_.SetInputSource({});
        runtime_.AddSystem(&ui_);
        canvas_ = DefaultControls::CreateCanvas("Canvas");
    }
    // ui_ is destroyed before runtime_, which belongs to the base class, so the runtime must let
    // go of it first.
    ~UiStepsTest() override { runtime_.RemoveSystem(&ui_); }

    UiSystem ui_;
    GameObject* canvas_ = nullptr;
};

TEST_F(UiStepsTest, ClickPressesTheButtonByNameOrPath) {
    int clicks = 0;
    DefaultControls::CreateButton(canvas_, "Play", "Play")->onClick.AddListener([&] { ++clicks; });
    // The bare name and the path from the root lead to the same button, so two clicks are counted.
    EXPECT_EQ(Run("wait frames 1\nclick Play\nclick Canvas/Play\n"), 0);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiStepsTest, ClickFailsWhenSomethingCoversTheButton) {
    int clicks = 0;
    DefaultControls::CreateButton(canvas_, "Play", "Play")->onClick.AddListener([&] { ++clicks; });
    DefaultControls::CreatePanel(canvas_, "Cover");  // later siblings draw, and take pointers, on top
    EXPECT_EQ(Run("wait frames 1\nclick Play\n"), AutomationRunner::kFailedExitCode);
    EXPECT_EQ(clicks, 0);
    // Stops the test before errors_[0] could read an empty list.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_THAT(errors_[0], HasSubstr("click Play: expected the click to reach 'Play', found 'Cover' on top"));
}

TEST_F(UiStepsTest, DragMovesASliderAndTypeFillsTheFocusedField) {
    Slider* slider = DefaultControls::CreateSlider(canvas_, "Volume");
    slider->rectTransform()->anchoredPosition = {0.0f, 200.0f};  // clear of the field
    InputField* field = DefaultControls::CreateInputField(canvas_, "Nickname", "Nickname");
    // A drag of 2000 to the right goes far past the end of the track, so the slider should stop at
    // its maximum whatever its exact width. Clicking the field gives it the focus that "type"
    // relies on, so the order of those two steps matters.
    EXPECT_EQ(Run("wait frames 1\ndrag Volume 2000 0\nclick Nickname\ntype \"Big Al\"\nwait frames 1\n"), 0)
        << (errors_.empty() ? "" : errors_[0]);
    EXPECT_FLOAT_EQ(slider->value(), slider->maxValue);
    EXPECT_EQ(field->text(), "Big Al");
}

TEST_F(UiStepsTest, TextStepsReadTheObjectOrItsFirstText) {
    Text* status = DefaultControls::CreateText(canvas_, "Status", "Loading");
    DefaultControls::CreateButton(canvas_, "Play", "Play");
    // Changes the text at frame 30, about 0.5 s into the run and well within the 2 s time-out, so
    // the wait has to notice a change made while it is waiting.
    runtime_.world().CreateObject("ticker")->AddComponent<Probe>([&] {
        if (Time::frameCount() == 30) status->text = "Ready";
    });
    EXPECT_EQ(Run("expect text Play \"Play\"\nwait text Status \"Ready\" timeout 2\nexpect text Status Ready\n"
                  "wait text Status \"Gone\" timeout 0.5\n"),
              AutomationRunner::kFailedExitCode);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_THAT(errors_[0], HasSubstr("t.txt:4: wait text Status \"Gone\" timeout 0.5: timed out after 0.5 s: "
                                      "expected \"Gone\" on 'Status', found \"Ready\""));
}

TEST_F(UiStepsTest, AScreenshotWithoutARendererWarnsAndTheScriptGoesOn) {
    EXPECT_EQ(Run("screenshot shot.png\nset int after 1\n"), 0);
    // The exit status shows that nothing failed; the stored value shows that the step after the
    // screenshot really ran.
    EXPECT_EQ(Prefs::GetInt("after"), 1);
}

}  // namespace
}  // namespace Engine::Testing
