// The UI components as content names them: a template of every registered widget, from a bundle.
#include <gmock/gmock.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiAnimation.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/assets/AssetsTestUtil.h"
#include "tests/engine/ui/UiFixture.h"

namespace Engine::Testing {
namespace {

// Objects carry both a name and an id. The test walks the tree by name ("Volume/Handle"), while
// fields such as handleRect, graphic, content and verticalScrollbar refer to an object by id
// ("handle"). Renaming an object breaks the lookups below; changing an id breaks the reference
// that uses it.
constexpr const char* kMenu = R"({
  "name": "Menu",
  "components": [
    {"type": "Canvas"}, {"type": "EventSystem", "fields": {"pixelDragThreshold": 4}},
    {"type": "CanvasScaler", "fields": {"uiScaleMode": "ConstantPixelSize", "scaleFactor": 2}},
    {"type": "CanvasGroup", "fields": {"alpha": 0.5, "blocksRaycasts": false}}],
  "children": [
    {"name": "Volume", "components": [
      {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "wholeNumbers": true, "direction": "BottomToTop",
                                    "handleRect": "handle", "transition": "None"}}],
     "children": [{"name": "Handle", "id": "handle", "components": [{"type": "RectTransform"}]}]},
    {"name": "Options", "components": [{"type": "ToggleGroup", "fields": {"allowSwitchOff": true}}], "children": [
      {"name": "Sound", "components": [{"type": "Toggle", "fields": {"graphic": "check"}}],
       "children": [{"name": "Check", "id": "check", "components": [{"type": "Image", "fields": {"fillCenter": false}}]}]}]},
    {"name": "Level", "components": [
      {"type": "Dropdown", "fields": {"options": [{"text": "Easy"}, {"text": "Hard"}], "maxVisibleItems": 3}}]},
    {"name": "Player", "components": [
      {"type": "InputField", "fields": {"characterLimit": 12, "contentType": "Name", "caretColor": [1, 0, 0]}}]},
    {"name": "List", "components": [
      {"type": "ScrollRect", "fields": {"content": "content", "movementType": "Clamped", "horizontal": false,
                                        "verticalScrollbar": "bar"}},
      {"type": "RecyclingList", "fields": {"spacing": 8, "scrollDirection": "Vertical"}},
      {"type": "RectMask2D"}, {"type": "UiAnimation", "fields": {"pulseScale": 0.2}}],
     "children": [
       {"name": "Content", "id": "content", "components": [
         {"type": "RectTransform"}, {"type": "Mask", "fields": {"showMaskGraphic": false}}]},
       {"name": "Bar", "id": "bar", "components": [{"type": "Scrollbar", "fields": {"numberOfSteps": 5}}]}]}]
})";

class UiTypesTest : public UiTest {
protected:
    // The type names in kMenu have to be registered before the bundle is read, and the fixture's
    // constructor runs before the test body. Googletest builds a new fixture for each test, so
    // another test in this suite would run this call again in the same process.
    UiTypesTest() { UiTypes::Register(); }
};

// Packs kMenu into a bundle in memory, loads it back, instantiates it and lets two frames pass,
// then reads the fields widget by widget. A null bundle or menu stops the test at once, because
// what follows dereferences them.
TEST_F(UiTypesTest, EveryWidgetOfATemplateGetsItsFields) {
    BundleWriter writer;
    ASSERT_TRUE(writer.Add("menu.json", kMenu));
    // Created ahead of the load, so that messages from loading, instantiating and the first frames
    // are all caught by the one check below.
    AssetsTest::LogCapture log;
    const auto bundle = AssetBundle::LoadFromMemory(writer.ToBytes(), "ui-types.bundle");
    ASSERT_NE(bundle, nullptr);
    GameObject* menu = bundle->LoadAsset<TemplateAsset>("menu.json")->Instantiate();
    ASSERT_NE(menu, nullptr);
    Frames(2);
    EXPECT_THAT(log.Messages(), ::testing::IsEmpty());
    // Paths are object names joined by slashes, relative to the menu root. The result is
    // dereferenced at once, so each path has to match the names in kMenu exactly.
    auto find = [&](const char* path) { return menu->transform()->Find(path)->gameObject(); };

    EXPECT_EQ(menu->GetComponent<CanvasScaler>()->uiScaleMode, CanvasScaler::ScaleMode::ConstantPixelSize);
    EXPECT_FLOAT_EQ(menu->GetComponent<CanvasScaler>()->scaleFactor, 2.0f);
    EXPECT_FALSE(menu->GetComponent<CanvasGroup>()->blocksRaycasts);
    EXPECT_FLOAT_EQ(menu->GetComponent<EventSystem>()->pixelDragThreshold, 4.0f);

    const auto* slider = find("Volume")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->maxValue, 10.0f);
    EXPECT_TRUE(slider->wholeNumbers);
    // Enum fields are written as the enumerator's name in the template, here "BottomToTop", and
    // arrive as the enumerator itself.
    EXPECT_EQ(slider->direction, TrackDirection::BottomToTop);
    // The id "handle" names a game object, yet the field holds a component: the reference has to
    // end at that object's RectTransform.
    EXPECT_EQ(slider->handleRect.Get(), find("Volume/Handle")->GetComponent<RectTransform>());
    EXPECT_EQ(slider->transition, Selectable::Transition::None);

    EXPECT_TRUE(find("Options")->GetComponent<ToggleGroup>()->allowSwitchOff);
    // Same rule with another component type: "check" leads to the Image on that object.
    EXPECT_EQ(find("Options/Sound")->GetComponent<Toggle>()->graphic.Get(), find("Options/Sound/Check")->GetComponent<Image>());
    EXPECT_FALSE(find("Options/Sound/Check")->GetComponent<Image>()->fillCenter);

    const auto* dropdown = find("Level")->GetComponent<Dropdown>();
    ASSERT_EQ(dropdown->options.size(), 2u);
    // The order of the array is kept, so index 1 is the second entry, "Hard".
    EXPECT_EQ(dropdown->options[1].text, "Hard");
    EXPECT_EQ(dropdown->maxVisibleItems, 3);

    const auto* input = find("Player")->GetComponent<InputField>();
    EXPECT_EQ(input->characterLimit, 12);
    EXPECT_EQ(input->contentType, InputField::ContentType::Name);
    // The template gives three numbers, [1, 0, 0]; the missing alpha is filled in as 1, which
    // makes the caret opaque.
    EXPECT_EQ(input->caretColor, Color(1, 0, 0, 1));

    GameObject* list = find("List");
    const auto* scroll = list->GetComponent<ScrollRect>();
    // Both ids stand on children of the object that holds the ScrollRect, so a component can refer
    // to objects deeper in the template than itself.
    EXPECT_EQ(scroll->content.Get(), find("List/Content")->GetComponent<RectTransform>());
    EXPECT_EQ(scroll->verticalScrollbar.Get(), find("List/Bar")->GetComponent<Scrollbar>());
    EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);
    EXPECT_FALSE(scroll->horizontal);
    EXPECT_FLOAT_EQ(list->GetComponent<RecyclingList>()->spacing, 8.0f);
    // This component is listed without any fields, so its presence is all there is to check.
    EXPECT_NE(list->GetComponent<RectMask2D>(), nullptr);
    EXPECT_FLOAT_EQ(list->GetComponent<UiAnimation>()->pulseScale, 0.2f);
    EXPECT_FALSE(find("List/Content")->GetComponent<Mask>()->showMaskGraphic);
    EXPECT_EQ(find("List/Bar")->GetComponent<Scrollbar>()->numberOfSteps, 5);

    // Comes after the last look at the menu, so no check depends on what unloading does to loaded
    // assets.
    bundle->Unload(true);
}

}  // namespace
}  // namespace Engine::Testing
