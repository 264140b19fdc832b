// Without a renderer nothing draws the canvases: they are still laid out every frame (clicks, hit
// tests and positions need that), but a text builds its glyphs only when its layout is read.
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/ui/Text.h"

namespace Engine::Testing {
namespace {

TEST_F(UiTest, HeadlessTextIsBuiltOnlyWhenItsLayoutIsRead) {
    GameObject* canvas = MakeCanvas();
    Text* timer = DefaultControls::CreateText(canvas, "timer", "0", 30, {200, 50});
    Frames();
    const uint64_t built = timer->meshVersion();
    for (int i = 1; i <= 5; ++i) {
        timer->text = std::to_string(i * 11);
        timer->rectTransform()->anchoredPosition = {10.0f * i, 0};
        Frames();
    }
    EXPECT_EQ(timer->meshVersion(), built) << "rebuilt for nobody";
    const Vector2 moved = timer->rectTransform()->screenBounds().center() - UiScreen::size() * 0.5f;
    EXPECT_NEAR(moved.x, 50.0f * canvas->GetComponent<Canvas>()->scaleFactor(), 1e-3f) << "laid out all the same";

    EXPECT_EQ(timer->geometry().layout.carets.size(), 3u) << "\"55\": a stop before each digit and after the last";
    EXPECT_GT(timer->meshVersion(), built);
}

}  // namespace
}  // namespace Engine::Testing
