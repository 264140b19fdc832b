// The interactive widgets driven through real pointer and keyboard events.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiAnimation.h"

namespace Engine::Testing {
namespace {

class WidgetsTest : public UiTest {
protected:
    // A member initializer runs after the UiTest base is constructed, so the base is complete when
    // the canvas is made, and each test gets a canvas of its own.
    GameObject* canvas_ = MakeCanvas();
};

// The screen point at fraction t along a rectangle's width, at its middle height.
Vector2 Along(RectTransform* rt, float t) {
    // Corners 0 and 2 lie diagonally opposite, so they are enough to span the rectangle. With
    // corners (100, 40) and (300, 60), t = 0.75 gives x = 100 + 200 * 0.75 = 250 and y = 50.
    const auto c = rt->GetWorldCorners();
    return {c[0].x + (c[2].x - c[0].x) * t, (c[0].y + c[2].y) * 0.5f};
}

TEST_F(WidgetsTest, SliderFollowsADragAndReportsEveryChange) {
    Slider* slider = DefaultControls::CreateSlider(canvas_, "s");
    std::vector<float> reported;
    slider->onValueChanged.AddListener([&](float v) { reported.push_back(v); });
    Frames();
    // The handle moves within its parent, so a fraction of the parent's width is also the slider's
    // normalized value. The slider's own rectangle would be the wrong one to measure by.
    RectTransform* track = slider->handleRect->parentRect();
    UiAutomation::Drag(Along(track, 0.1f), Along(track, 0.75f));
    EXPECT_NEAR(slider->value(), 0.75f, 0.01f);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.front(), 0.1f, 0.01f) << "the press jumps the handle to the pointer";
    // Compared exactly, without a tolerance: the last report must carry the very value the slider
    // ended with.
    EXPECT_EQ(reported.back(), slider->value());
    Frames();
    // The fill grows by its right anchor while the handle moves as a whole, so different anchors
    // of the two are compared with the same fraction.
    EXPECT_NEAR(slider->fillRect->anchorMax.x, 0.75f, 0.01f);
    EXPECT_NEAR(slider->handleRect->anchorMin.x, 0.75f, 0.01f);

    // With a range of 0 to 10, the release at 0.33 of the track stands for about 3.3, which whole
    // numbers round to 3.
    slider->minValue = 0, slider->maxValue = 10, slider->wholeNumbers = true;
    UiAutomation::Drag(Along(track, 0.5f), Along(track, 0.33f));
    EXPECT_EQ(slider->value(), 3.0f);
}

TEST_F(WidgetsTest, ScrollbarHandleDragsByWhereItWasGrabbed) {
    Scrollbar* bar = DefaultControls::CreateScrollbar(canvas_, "bar", TrackDirection::BottomToTop, {40, 400});
    bar->SetSize(0.25f);
    Frames();
    const Vector2 handle = UiAutomation::ScreenCenter(bar->handleRect->gameObject());
    // A handle covering a quarter of the track can move only through the other three quarters. On
    // a track 400 pixels high that is 300 pixels, so a drag of 150 takes the value from 0 to 0.5.
    const float travel = bar->handleRect->parentRect()->screenBounds().height * 0.75f;  // (1 - size) of the track
    UiAutomation::Drag(handle, handle + Vector2(0, travel * 0.5f));
    EXPECT_NEAR(bar->value(), 0.5f, 0.01f);
}

TEST_F(WidgetsTest, ToggleFlipsAndAGroupKeepsOneOn) {
    Toggle* a = DefaultControls::CreateToggle(canvas_, "a", "A");
    Toggle* b = DefaultControls::CreateToggle(canvas_, "b", "B");
    // Both toggles are children of the same canvas; moving b down keeps it from taking the clicks
    // meant for a.
    b->rectTransform()->anchoredPosition = {0, -100};
    std::vector<bool> aChanges;
    a->onValueChanged.AddListener([&](bool on) { aChanges.push_back(on); });
    UiAutomation::Click(a->gameObject());
    // The toggle is created on, so the first click turns it off and the second back on. That is
    // why the recorded changes read false, then true.
    EXPECT_FALSE(a->isOn());
    EXPECT_FALSE(a->graphic->enabled()) << "the check mark hides";
    UiAutomation::Click(a->gameObject());
    EXPECT_EQ(aChanges, (std::vector<bool>{false, true}));

    auto* group = canvas_->AddComponent<ToggleGroup>();
    a->SetGroup(group);
    b->SetGroup(group);  // b is on too: joining turns a off
    EXPECT_FALSE(a->isOn());
    // Turning a on through the group also turns b off, without b being clicked.
    UiAutomation::Click(a->gameObject());
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
    UiAutomation::Click(a->gameObject());  // the last one on stays on
    EXPECT_TRUE(a->isOn());
}

TEST_F(WidgetsTest, DropdownOpensAListAndTakesTheChosenItem) {
    Dropdown* dropdown = DefaultControls::CreateDropdown(canvas_, "arena", {"Quarry", "Harbour", "Стадион"});
    std::vector<int> chosen;
    dropdown->onValueChanged.AddListener([&](int v) { chosen.push_back(v); });
    UiAutomation::Click(dropdown->gameObject());
    // Has to stop the test when the list is not open, because the next line searches inside it.
    ASSERT_TRUE(dropdown->isExpanded());
    // Item objects are named by their index, counted from 0, and their text. The third option is
    // therefore "Item 2", the same number that onValueChanged reports.
    GameObject* item = dropdown->listObject()->transform()->Find("Viewport/Content/Item 2: Стадион")->gameObject();
    EXPECT_TRUE(UiAutomation::Click(item));
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(dropdown->captionText->text, "Стадион");
    EXPECT_FALSE(dropdown->isExpanded());
    Frames();

    UiAutomation::Click(dropdown->gameObject());
    EXPECT_TRUE(UiAutomation::Click(UiAutomation::Find("Canvas/Blocker"))) << "a click outside the list lands on the blocker";
    EXPECT_FALSE(dropdown->isExpanded());
    // Closing through the blocker is not a choice: the value stays at 2 and the listener, called
    // once for the real choice, is not called again.
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(chosen.size(), 1u);
}

// One row of the typing table. A characterLimit of 0 means no limit, and both the limit and
// changes count characters, not bytes: "Вас" is 3 of each although it takes 6 bytes in UTF-8.
struct TypingCase {
    const char* name;
    InputField::ContentType contentType;
    int characterLimit;
    const char* typed;
    const char* expected;
    size_t changes;
};

class InputFieldTypingTest : public WidgetsTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(InputFieldTypingTest, KeepsWhatTheContentTypeAndLimitAllow) {
    const TypingCase& c = GetParam();
    InputField* field = DefaultControls::CreateInputField(canvas_, "nickname", "Nickname");
    field->contentType = c.contentType;
    field->characterLimit = c.characterLimit;
    std::vector<std::string> values;
    field->onValueChanged.AddListener([&](const std::string& v) { values.push_back(v); });
    Frames();
    ASSERT_TRUE(UiAutomation::Click(field->gameObject()));
    // Typed text goes to the focused field, so the click has to give it focus before anything is
    // typed.
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(UiAutomation::Type(c.typed));
    EXPECT_EQ(field->text(), c.expected);
    // Refused characters cause no notification. Typing "-12a3.5" as an integer drops the "a" and
    // the ".", so 7 typed characters give 5 changes.
    EXPECT_EQ(values.size(), c.changes) << "one notification per accepted character";
    Frames();
    EXPECT_EQ(field->textComponent->text, c.expected);
    // The placeholder shows exactly when the text is empty, which the nothing_accepted row covers.
    EXPECT_EQ(field->placeholder->enabled(), std::string(c.expected).empty());
}

// The name row shows that a character can be changed as well as refused: case is corrected at each
// word and the second space is dropped, leaving 11 of 12 characters. The integer rows accept a
// minus sign only at the start. The last argument names each test after its row, so row names must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Typing, InputFieldTypingTest,
    ::testing::Values(TypingCase{"standard", InputField::ContentType::Standard, 0, "Max Power", "Max Power", 9},
                      TypingCase{"limit", InputField::ContentType::Standard, 4, "Crusher", "Crus", 4},
                      TypingCase{"cyrillic_limit", InputField::ContentType::Standard, 3, "Вася", "Вас", 3},
                      TypingCase{"integer", InputField::ContentType::IntegerNumber, 0, "-12a3.5", "-1235", 5},
                      TypingCase{"integer_sign_only_first", InputField::ContentType::IntegerNumber, 0, "4-2", "42", 2},
                      TypingCase{"name", InputField::ContentType::Name, 0, "jOHN  o'neil", "John O'neil", 11},
                      TypingCase{"nothing_accepted", InputField::ContentType::IntegerNumber, 0, "abc", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetsTest, InputFieldEditsEndsAndRestores) {
    InputField* field = DefaultControls::CreateInputField(canvas_, "f", "");
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& v) { ended.push_back(v); });
    Frames();
    UiAutomation::Click(field->gameObject());
    UiAutomation::Type("hello");
    EventSystem* es = EventSystem::current();
    es->SendKey({UiKey::Backspace});
    es->SendKey({UiKey::Home});
    // The first flag of a key is Shift and the second is the shortcut modifier, as the copy and
    // paste keys below use it.
    es->SendKey({UiKey::Right, true});  // select "h"
    es->SendKey({UiKey::C, false, true});
    // Moving to the end drops the selection. Without this the paste would replace the selected "h"
    // instead of adding one after "hell".
    es->SendKey({UiKey::End});
    es->SendKey({UiKey::V, false, true});
    EXPECT_EQ(field->text(), "hellh");
    EXPECT_EQ(Clipboard::GetText(), "h");
    es->SendKey({UiKey::Enter});
    EXPECT_FALSE(field->isFocused());
    // Typing and pasting do not count as ending the edit; only Enter has reported so far, once,
    // with the final text.
    EXPECT_EQ(ended, std::vector<std::string>{"hellh"});

    UiAutomation::Click(field->gameObject());
    UiAutomation::Type("!!");
    es->SendKey({UiKey::Escape});
    EXPECT_EQ(field->text(), "hellh") << "Escape goes back to the text at focus";
    EXPECT_FALSE(UiAutomation::Type("x")) << "nothing is focused";
}

TEST_F(WidgetsTest, ScrollViewDragsWithinItsBoundsAndSpringsBack) {
    ScrollRect* scroll = DefaultControls::CreateScrollView(canvas_, "list", {400, 400});
    scroll->horizontal = false;
    RectTransform* content = scroll->content.Get();
    // Anchored at the top of the view with its pivot on its own top edge, the content has y = 0
    // when scrolled to the top, and y grows as it scrolls down.
    content->anchorMin = {0, 1}, content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 1200};  // 800 more than the view
    Frames();
    const Vector2 c = Center(scroll);
    UiAutomation::Drag(c, c + Vector2(0, 200));  // content up by 300 layout units (2/3 px each)
    EXPECT_NEAR(content->anchoredPosition.y, 300.0f, 0.5f);
    // The normalized position is 1 at the top and 0 at the bottom. With 300 of the 800 hidden
    // units scrolled, it is 1 - 0.375 = 0.625.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 300.0f / 800.0f, 1e-3f);

    // 400 pixels are 600 layout units, twice the 300 scrolled so far, so the drag goes well beyond
    // the top edge.
    UiAutomation::Drag(c, c - Vector2(0, 400));  // past the top: elastic, then back
    EXPECT_LT(content->anchoredPosition.y, 0.0f);
    Frames(60);
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.5f);

    // The pointer is not pressed here, so only the wheel moves the content. It starts from the top
    // again, which lets the new offset be compared directly with two steps of scrollSensitivity.
    EventSystem::current()->ProcessPointer({kMousePointerId, c, false}, {0, -2});  // two notches down
    EXPECT_NEAR(content->anchoredPosition.y, 2 * scroll->scrollSensitivity, 0.5f);
}

TEST_F(WidgetsTest, AnimationsMoveThePoseAndPutItBack) {
    Image* badge = DefaultControls::CreateImage(canvas_, "badge", Color::white);
    badge->rectTransform()->anchoredPosition = {10, 20};
    auto* anim = badge->gameObject()->AddComponent<UiAnimation>();
    anim->Play("pulse");
    // Pulse changes the scale and shake the position, so both can run at once and be checked
    // apart.
    anim->Play("shake");
    runtime_.time().timeScale = 0.0f;  // a paused game still animates its UI
    Frames(6);
    EXPECT_GT(badge->transform()->localScale().x, 1.0f);
    EXPECT_NE(badge->rectTransform()->anchoredPosition.x, 10.0f);
    Frames(30);  // past the shake's 0.4 s
    EXPECT_FALSE(anim->IsPlaying("shake"));
    // The shake ends by itself, whereas the pulse goes on until it is stopped.
    EXPECT_TRUE(anim->IsPlaying("pulse"));
    // An exact match: the shake has to restore the position it started from and leave no remainder
    // of its offsets.
    EXPECT_EQ(badge->rectTransform()->anchoredPosition, Vector2(10, 20));
    anim->Stop("pulse");
    // No frame runs after Stop, so the scale must be restored within the call itself.
    EXPECT_EQ(badge->transform()->localScale(), Vector3::one);
}

}  // namespace
}  // namespace Engine::Testing
