// Hit testing and pointer events: draw order decides who is hit, blocking panels and
// non-interactable widgets keep clicks away, enter and exit follow the pointer.
#include "UiFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"

namespace Engine::Testing {
namespace {

class EventsTest : public UiTest {
protected:
    // A button whose clicks are counted.
    Button* CountingButton(GameObject* parent, const std::string& name, int* clicks) {
        // The name serves as both the object's name and its label, which lets tests find the
        // button by path.
        Button* b = DefaultControls::CreateButton(parent, name, name);
        // The listener keeps the counter's address, so the counter must live as long as the button
        // can be clicked.
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(EventsTest, LaterSiblingsAreHitFirst) {
    GameObject* canvas = MakeCanvas();
    // Both images have the same size and placement, so one point at their centre lies in both.
    Image* back = DefaultControls::CreateImage(canvas, "back", Color::red, {300, 300});
    Image* front = DefaultControls::CreateImage(canvas, "front", Color::blue, {300, 300});
    // Casts anew on each call and lists the hit objects front to back, so it can be compared
    // before and after the reorder.
    auto order = [&] {
        std::vector<GameObject*> hit;
        for (const RaycastResult& r : EventSystem::current()->RaycastAll(Center(back))) hit.push_back(r.gameObject);
        return hit;
    };
    EXPECT_EQ(order(), (std::vector<GameObject*>{front->gameObject(), back->gameObject()}));
    // The first sibling is drawn first and is therefore hit last.
    front->transform()->SetAsFirstSibling();
    EXPECT_EQ(order(), (std::vector<GameObject*>{back->gameObject(), front->gameObject()}));
}

TEST_F(EventsTest, HigherSortingOrderCanvasTakesTheClick) {
    int low = 0, high = 0;
    // The high canvas is created before the low one, so creation order alone would favour the
    // wrong button.
    Button* onHigh = CountingButton(MakeCanvas(5), "high", &high);
    CountingButton(MakeCanvas(0), "low", &low);
    EXPECT_TRUE(UiAutomation::Click(onHigh->gameObject()));
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
}

TEST_F(EventsTest, AutomationClickRunsTheListenerOnce) {
    int clicks = 0;
    Button* b = CountingButton(MakeCanvas(), "Play", &clicks);
    EXPECT_TRUE(UiAutomation::Click(UiAutomation::Find("Canvas/Play")));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(UiAutomation::kPointerId)) << "the pointer is gone again";
    // An inactive target makes Click return false, and the count stays at 1.
    b->gameObject()->SetActive(false);
    EXPECT_FALSE(UiAutomation::Click(b->gameObject()));
    EXPECT_EQ(clicks, 1);
}

// Alpha varies independently of blocksRaycasts to show that it has no say: a fully transparent
// panel still blocks, and an opaque one can let clicks through.
struct PanelCase {
    const char* name;
    bool blocksRaycasts;
    float alpha;
    bool reachesButton;
};

class PanelOverButtonTest : public EventsTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelOverButtonTest, ClickReachesTheButtonOnlyThroughANonBlockingPanel) {
    int clicks = 0;
    GameObject* canvas = MakeCanvas();
    Button* button = CountingButton(canvas, "Button", &clicks);
    Image* panel = DefaultControls::CreatePanel(canvas, "Loading");  // drawn over the button
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = GetParam().blocksRaycasts;
    group->alpha = GetParam().alpha;
    // Click aims at the button but goes through hit testing, so the panel can take the click, and
    // the return value tells whether the button got it.
    EXPECT_EQ(UiAutomation::Click(button->gameObject()), GetParam().reachesButton);
    EXPECT_EQ(clicks, GetParam().reachesButton ? 1 : 0);
}

// The case names become part of the test names, where googletest accepts letters, digits and
// underscores but no spaces.
INSTANTIATE_TEST_SUITE_P(Panels, PanelOverButtonTest,
                         ::testing::Values(PanelCase{"shown", true, 1.0f, false}, PanelCase{"transparent_but_blocking", true, 0.0f, false},
                                           PanelCase{"hidden", false, 0.0f, true}, PanelCase{"visible_not_blocking", false, 1.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventsTest, NonInteractableButtonsGetNoClick) {
    struct Case {
        const char* name;
        bool buttonInteractable, groupInteractable;
    };
    // Each case switches off one side and leaves the other on, which shows that either is enough
    // to disable the button.
    for (const Case& c : {Case{"button off", false, true}, Case{"group off", true, false}}) {
        int clicks = 0;
        GameObject* canvas = MakeCanvas();
        GameObject* holder = DefaultControls::CreateObject(canvas, "holder", {400, 400});
        // The group sits on the parent, so the button has to take its state from above.
        holder->AddComponent<CanvasGroup>()->interactable = c.groupInteractable;
        Button* b = CountingButton(holder, "b", &clicks);
        b->interactable = c.buttonInteractable;
        UiAutomation::Click(b->gameObject());
        // Runs a frame so that the state and tint are current before they are checked.
        Frames();
        EXPECT_EQ(clicks, 0) << c.name;
        EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Disabled) << c.name;
        EXPECT_EQ(b->image()->tint(), b->colors.disabledColor) << c.name;
        // Destruction waits for the end of a frame, hence the Frames call after it. The button
        // must be gone before the next round, because its listener points to this round's clicks
        // and its canvas would share the screen with the next one.
        Object::Destroy(canvas);
        Frames();
    }
}

TEST_F(EventsTest, HoverEntersAndLeavesAndTints) {
    int clicks = 0;
    Button* b = CountingButton(MakeCanvas(), "b", &clicks);
    EventSystem* es = EventSystem::current();
    // The values are pointer id, screen position and whether it is pressed. ProcessPointer updates
    // hover and tint directly, so no frame is run between the steps.
    es->ProcessPointer({kMousePointerId, Center(b), false});
    EXPECT_TRUE(es->IsPointerOverGameObject());
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Highlighted);
    EXPECT_EQ(b->image()->tint(), b->colors.highlightedColor);
    es->ProcessPointer({kMousePointerId, Center(b), true});
    EXPECT_EQ(b->image()->tint(), b->colors.pressedColor);
    es->ProcessPointer({kMousePointerId, {2, 2}, true});  // dragged off while held: no click on release
    es->ProcessPointer({kMousePointerId, {2, 2}, false});
    EXPECT_FALSE(es->IsPointerOverGameObject());
    EXPECT_EQ(clicks, 0);
}

// The UI reading the engine's input devices, as the game does.
class EngineInputEventsTest : public EventsTest {
protected:
    EngineInputEventsTest() {
        // The base constructor has already added the UI. Systems run in the order they were added,
        // so it is taken out and put back behind the input.
        runtime_.RemoveSystem(&ui_);
        runtime_.AddSystem(&input_);  // the UI reads this frame's input: it comes after
        runtime_.AddSystem(&ui_);
        ui_.SetInputSource(ReadEngineInput);
    }
    // input_ is destroyed before the base destructor runs, so it has to leave the runtime here;
    // the base removes the UI.
    ~EngineInputEventsTest() override { runtime_.RemoveSystem(&input_); }

    InputSystem input_;
};

TEST_F(EngineInputEventsTest, MouseThatAppearsAfterFramesWithoutOneHitsWhatIsThereNow) {
    int clicks = 0;
    Button* b = CountingButton(MakeCanvas(), "b", &clicks);
    Frames(3);
    EventSystem* es = EventSystem::current();
    EXPECT_EQ(es->pointer(kMousePointerId), nullptr) << "no mouse, no pointer";
    // Moved while nobody pointed: the first hit test must see where it is now, not where it was.
    b->rectTransform()->anchoredPosition = {300, -200};
    // The centre is taken after the move with no frame in between, so both this point and the
    // coming hit test need an up-to-date layout.
    input_.MouseMove(Center(b));
    Frames();
    EXPECT_TRUE(es->IsPointerOverGameObject());
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Highlighted);
    // Press and release fall in separate frames, so the UI sees the button held before it is let
    // go.
    input_.MouseButton(0, true);
    Frames();
    input_.MouseButton(0, false);
    Frames();
    EXPECT_EQ(clicks, 1);
}

// An immediate-mode button that counts its clicks.
class GuiButtonHost : public Component {
public:
    int clicks = 0;
    // The button covers x 100 to 300 and y 100 to 150, and its return value is true for a frame in
    // which it was clicked.
    void OnGUI() override { clicks += GUI::Button({100, 100, 200, 50}, "Restart") ? 1 : 0; }
};

TEST_F(EventsTest, ImmediateButtonClicksOnReleaseOverIt) {
    // Mouse states per frame, top-left GUI coordinates converted to the screen's lower-left origin.
    struct Step {
        Vector2 guiPoint;
        bool pressed;
    };
    // The first four steps press at (150, 120), slide within the button and release there: one
    // click. The next three release at (10, 10), outside, and the last two press outside and
    // release inside. Neither counts, so the total is 1.
    std::vector<Step> steps = {{{150, 120}, false}, {{150, 120}, true}, {{160, 125}, true}, {{160, 125}, false},  // a click
                               {{150, 120}, true}, {{10, 10}, true},    {{10, 10}, false},                       // dragged off
                               {{10, 10}, true},   {{150, 120}, false}};                                         // pressed outside
    size_t frame = 0;
    ui_.SetInputSource([&](UiInputFrame& f) {
        // Each poll takes the next step. The index is held at the last one, so further polls
        // repeat it instead of running past the end.
        const Step& s = steps[std::min(frame++, steps.size() - 1)];
        // Flips y against the fixture's 720-high screen: a GUI y of 120 becomes 600.
        f.pointers.push_back({kMousePointerId, {s.guiPoint.x, 720 - s.guiPoint.y}, s.pressed});
    });
    auto* host = GameObject::Create("debug")->AddComponent<GuiButtonHost>();
    // One frame per step, so the whole script is played exactly once.
    Frames(static_cast<int>(steps.size()));
    EXPECT_EQ(host->clicks, 1);
    EXPECT_GT(ui_.immediateDrawList().quadCount(), 1u) << "the button's face and its label";
}

}  // namespace
}  // namespace Engine::Testing
