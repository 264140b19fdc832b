// The loading screen's fades, bar and end-of-frame calls, on a panel built in code.
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/LOADING.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace Quarlow::Testing {
namespace {

using Projects::Ironhowl::LOADING;

// Builds the smallest panel LOADING can drive: a root with the component, a child with the
// CanvasGroup it fades and a bar whose width shows the progress. The static LOADING calls act on
// this instance, and tests move time on with Frames.
class LoadingTest : public ServicesTest {
protected:
    LoadingTest() {
        Engine::GameObject* root = Engine::GameObject::Create("Loading");
        Engine::GameObject* panel = Engine::GameObject::Create("Panel");
        panel->transform()->SetParent(root->transform());
        Engine::GameObject* bar = Engine::GameObject::Create("Bar");
        bar->transform()->SetParent(panel->transform());
        loading_ = root->AddComponent<LOADING>();
        loading_->panelGroup = panel->AddComponent<Engine::CanvasGroup>();
        loading_->pnlLoading = bar->AddComponent<Engine::RectTransform>();
        // Width 0 is an empty bar. The height is an arbitrary mark that the range test checks
        // again after changing the width.
        loading_->pnlLoading->sizeDelta = {0.0f, 28.0f};
    }

    float Alpha() const { return loading_->panelGroup->alpha; }
    void SetAlpha(float alpha) { loading_->panelGroup->alpha = alpha; }
    // The bar's progress, from its width.
    float Bar() const { return loading_->pnlLoading->sizeDelta.x / LOADING::kBarWidth; }
    // Gives up after 200 frames, about 3.3 s at 1/60 s a frame, so a fade that never finishes
    // fails the test instead of hanging it.
    bool RunUntilOpen() {
        for (int i = 0; i < 200 && !LOADING::IsOpen(); ++i) Frames(1);
        return LOADING::IsOpen();
    }

    LOADING* loading_ = nullptr;
};

TEST_F(LoadingTest, ShowWithACallOnAShownPanelCallsAtTheEndOfTheFrameWithoutFadingOrResettingTheBar) {
    // A value other than 0 makes a reset visible: Show empties the bar of a closed panel but must
    // leave that of a shown one.
    LOADING::LoadingValue(0.6f);
    int calls = 0;
    LOADING::Show([&] { ++calls; });
    EXPECT_EQ(calls, 0);  // not at once: at the end of the frame
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Bar(), 0.6f);
    // More frames prove that the call is dropped once made and not repeated.
    Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(LoadingTest, HideDuringAFadeInLetsTheFadeFinishAndCallsAtTheEndOfTheFrame) {
    SetAlpha(0.0f);
    LOADING::Show();
    // Enough frames to be inside the fade, which the two asserts confirm; at either end Hide would
    // be tested in another state.
    Frames(10);
    ASSERT_GT(Alpha(), 0.0f);
    ASSERT_LT(Alpha(), 1.0f);
    int calls = 0;
    LOADING::Hide([&] { ++calls; });
    Frames(1);
    EXPECT_EQ(calls, 1);
    // Hide neither stops nor reverses the running fade, so the panel still opens, though the call
    // has already been made.
    EXPECT_TRUE(RunUntilOpen());
    EXPECT_EQ(calls, 1);
}

// There is one slot for the pending call, so a caller that must not lose its call cannot share a
// frame with another.
TEST_F(LoadingTest, ASecondCallInTheSameFrameReplacesTheFirst) {
    std::vector<int> ran;
    loading_->CallInNextFrame([&] { ran.push_back(1); });
    loading_->CallInNextFrame([&] { ran.push_back(2); });
    Frames(2);
    EXPECT_THAT(ran, ::testing::ElementsAre(2));
}

TEST_F(LoadingTest, AOneSecondFadeFromAClosedPanelTakesASecondOfFramesAndResetsTheBarFirst) {
    for (bool fromHiddenState : {true, false}) {
        SCOPED_TRACE(fromHiddenState ? "hidden" : "partly shown");
        LOADING::Hide(true);
        if (!fromHiddenState) SetAlpha(0.5f);
        LOADING::LoadingValue(0.7f);
        LOADING::SetTransitionTime(1.0f);
        int calls = 0;
        LOADING::Show([&] { ++calls; });
        // Checked before any frame runs: the reset belongs to Show itself, not to the fade.
        EXPECT_EQ(Bar(), 0.0f);
        int frames = 0;
        while (!LOADING::IsOpen() && frames < 200) Frames(1), ++frames;
        // The speed is constant, a full fade per transition time, so starting at alpha 0.5 leaves
        // half the way: 0.5 s, or 30 frames.
        const int expected = fromHiddenState ? 60 : 30;  // 1/60 s a frame on the virtual clock
        EXPECT_NEAR(frames, expected, 1);
        EXPECT_EQ(calls, 1);  // at the end of the frame in which the panel opened
        Frames(1);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(LoadingTest, FadesFollowUnscaledTimeSoAPausedGameCanStillLeave) {
    Engine::Time::SetTimeScale(0.0f);
    int calls = 0;
    LOADING::Hide([&] { ++calls; });
    // 70 frames are about 1.17 s of unscaled time, while scaled time stands still; a fade on
    // scaled time would never move.
    Frames(70);
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(loading_->panelGroup->blocksRaycasts);
}

TEST_F(LoadingTest, InstantFormsSwitchAtOnceAndOnlyTheShownStateBlocksInput) {
    LOADING::Hide(true);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(loading_->panelGroup->interactable);
    EXPECT_FALSE(loading_->panelGroup->blocksRaycasts);
    int calls = 0;
    LOADING::Show(true, [&] { ++calls; });
    // The state switches inside the call, but the callback still waits for the end of the frame,
    // hence the Frames(1) before its check.
    EXPECT_TRUE(LOADING::IsOpen());
    EXPECT_TRUE(loading_->panelGroup->interactable);
    EXPECT_TRUE(loading_->panelGroup->blocksRaycasts);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(LoadingTest, TheBarTakesTheValueOrItsPlaceInTheRange) {
    struct Case {
        float value;
        Engine::Vector2 range;
        float bar;
    };
    // The value is clamped to 0..1 and then placed between the range's ends: 0.5 in 0.9..1 gives
    // 0.9 + 0.5 * 0.1 = 0.95, and 2 in 0..0.9 stops at 0.9. A range of no length leaves the value
    // as it is. In the last row 1e-6 squared is 1e-12, under the limit, so the bar is 1 and not
    // the range's end, 0.
    for (const Case& c : std::vector<Case>{{0.5f, {0.0f, 0.0f}, 0.5f},
                                           {0.5f, {0.9f, 1.0f}, 0.95f},
                                           {0.25f, {0.0f, 0.9f}, 0.225f},
                                           {2.0f, {0.0f, 0.9f}, 0.9f},
                                           {-1.0f, {0.2f, 0.4f}, 0.2f},
                                           {1.0f, {1e-6f, 0.0f}, 1.0f}}) {  // below 1e-10 squared: no range
        LOADING::LoadingValue(c.value, c.range);
        EXPECT_FLOAT_EQ(Bar(), c.bar) << c.value << " in " << c.range.x << ".." << c.range.y;
    }
    EXPECT_FLOAT_EQ(loading_->pnlLoading->sizeDelta.y, 28.0f);  // the height stays
}

TEST_F(LoadingTest, ASecondInstanceRemovesItsOwnObject) {
    // The Ref turns false when its object is destroyed, where a raw pointer would be left
    // dangling.
    Engine::Ref<Engine::GameObject> second(Engine::GameObject::Create("Second"));
    second->AddComponent<LOADING>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(LOADING::main(), loading_);
}

// Without an instance: the forms with a call call it at once, the rest do nothing.
TEST(LoadingWithoutInstance, CallsAtOnceAndOtherwiseDoesNothing) {
    Engine::Runtime runtime;
    int calls = 0;
    LOADING::Show([&] { ++calls; });
    LOADING::Hide(true, [&] { ++calls; });
    LOADING::Show();
    LOADING::Hide(true);
    LOADING::LoadingValue(0.5f, {0.0f, 1.0f});
    LOADING::ShowMessage("nobody reads this");
    // No frame has run, so both calls were made directly inside Show and Hide.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(LOADING::IsOpen());
    EXPECT_EQ(LOADING::TransitionTime(), 0.0f);
}

}  // namespace
}  // namespace Quarlow::Testing
