// The loading screen and the menu stage as the GL renderer draws them on SDL's offscreen driver;
// the frames are kept as artefacts/boot/*.png. Skips where no GL context can be made.
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/LOADING.h"
#include "tests/game/boot/GameTestSupport.h"

namespace Quarlow::Testing {
namespace {

using Projects::Ironhowl::LOADING;

const Engine::Color kBar = *Engine::Color::FromHex("#E8661A");    // launcher.scene: Bar
const Engine::Color kTrack = *Engine::Color::FromHex("#2E323B");  // BarTrack
const Engine::Color kStage{0.52f, 0.20f, 0.08f, 1.0f};           // menu.scene: Stage

using BootRenderTest = GameRenderTest;

TEST_F(BootRenderTest, TheBarShowsThePartOfTheBootThatIsDone) {
    if (!game_) GTEST_SKIP() << skip_;
    Projects::Ironhowl::App::LoadFirstScene();
    // The bar as the last frame's layout placed it, once it is well under way.
    Engine::Rect drawn;
    ASSERT_TRUE(RunUntil([&] {
        if (!LOADING::main()) return false;
        drawn = LOADING::main()->pnlLoading->screenBounds();
        return drawn.width > 0.15f * kWidth && drawn.width < 0.85f * kWidth;
    }));
    const Engine::Texture2D frame = Capture("loading_bar");
    const int y = static_cast<int>(drawn.center().y);
    for (float at : {0.1f, 0.5f, 0.9f}) {
        const int inside = static_cast<int>(drawn.width * at);
        EXPECT_TRUE(Near(frame.GetPixel(inside, y), kBar)) << "x " << inside << ": " << frame.GetPixel(inside, y);
    }
    const int beyond = static_cast<int>(drawn.xMax() + 0.5f * (kWidth - drawn.xMax()));
    EXPECT_TRUE(Near(frame.GetPixel(beyond, y), kTrack)) << "x " << beyond << ": " << frame.GetPixel(beyond, y);
    const int below = static_cast<int>(drawn.y) - 12;
    EXPECT_FALSE(Near(frame.GetPixel(drawn.width * 0.5f, below), kBar)) << "the bar is only its own height";
}

TEST_F(BootRenderTest, TheMenuShowsTheStageOnceTheLoadingScreenHasFaded) {
    if (!game_) GTEST_SKIP() << skip_;
    ASSERT_TRUE(BootToMenu());
    ASSERT_TRUE(RunUntil([] { return LOADING::main()->panelGroup->alpha == 0.0f; }));
    Frames(2);
    const Engine::Texture2D frame = Capture("menu_stage");
    // The stage's top face near its front corner (clear of a car on it), the sky above the horizon.
    const Engine::Vector3 stage = Engine::Camera::main()->WorldToScreenPoint({-2.4f, 0.2f, -2.4f});
    const Engine::Color top = frame.GetPixel(static_cast<int>(stage.x), static_cast<int>(stage.y));
    EXPECT_GT(top.r, top.b + 0.15f) << top;  // lit, the stage stays a warm red-brown
    EXPECT_TRUE(Near(top, kStage, 0.25f)) << top;
    const Engine::Color sky = frame.GetPixel(kWidth / 2, kHeight - 10);
    EXPECT_GT(sky.b, sky.r) << sky;
}

}  // namespace
}  // namespace Quarlow::Testing
