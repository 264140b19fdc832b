// The HUD as the GL renderer draws it on SDL's offscreen driver, in a real match: the countdown,
// a fight with the target arrows and score pop-ups, the pause settings and the results. The
// frames are kept as artefacts/hud/*.png for a person to look at. Skips where no GL context can
// be made.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/UIManager.h"
#include "game/menu/PrefKeys.h"
#include "game/vehicle/VeltraCarControllerV2.h"
#include "tests/game/match/MatchFixture.h"

namespace Quarlow::Projects::Ironhowl::Hud {
namespace {

using Match::Testing::TheMatch;

constexpr int kWidth = 960, kHeight = 540;
const Engine::Color kPanel = *Engine::Color::FromHex("#15171D");   // Game.scene: the menus' panels
const Engine::Color kCountdown = *Engine::Color::FromHex("#FFF1D6");  // the countdown's text

bool Near(const Engine::Color& a, const Engine::Color& b, float tolerance = 0.08f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
}

// A point inside a widget as the last layout placed it: fractions of its screen rectangle.
Engine::Vector2 PointIn(const Engine::GameObject& widget, float fx, float fy) {
    const Engine::Rect r = widget.GetComponent<Engine::RectTransform>()->screenBounds();
    return {r.x + r.width * fx, r.y + r.height * fy};
}

int ActiveChildren(const Engine::GameObject& parent) {
    int count = 0;
    for (const Engine::Transform* child : parent.transform()->children()) count += child->gameObject()->activeSelf();
    return count;
}

class HudRenderTest : public Match::Testing::MatchTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        MatchTest::SetUp();
    }
    App::GameRuntimeOptions EngineOptions() const override {
        App::GameRuntimeOptions options;
        options.render.backend = Engine::RenderBackendKind::OpenGL;
        options.render.width = kWidth;
        options.render.height = kHeight;
        options.render.vsync = false;
        return options;
    }
    // The last finished frame, kept as an artefact.
    Engine::Texture2D Capture(const std::string& name) {
        // The shared game fixture names the artefacts folder so; this build points it at artefacts/hud.
        const std::filesystem::path path = std::filesystem::path(IRONHOWL_BOOT_ARTEFACTS) / (name + ".png");
        EXPECT_TRUE(game_->render().CaptureScreenshot(path));
        std::ifstream file(path, std::ios::binary);
        Engine::Texture2D image(1, 1);
        EXPECT_TRUE(image.LoadImage(std::vector<uint8_t>{std::istreambuf_iterator<char>(file), {}})) << path;
        return image;
    }
    static Engine::Color At(const Engine::Texture2D& frame, Engine::Vector2 point) {
        return frame.GetPixel(static_cast<int>(point.x), static_cast<int>(point.y));
    }
};

TEST_F(HudRenderTest, CountdownFightPauseSettingsAndResults) {
    Engine::Prefs::SetString(PrefKeys::Nickname, "Ace");
    ASSERT_TRUE(StartMatch(1, 0));
    UIManager& hud = *UIManager::main();
    ASSERT_TRUE(Until([&] { return hud.startCountText->text == "3"; }));
    Frames(2);
    Engine::Texture2D frame = Capture("hud_countdown");
    bool textDrawn = false;  // somewhere along the middle of the count's box
    for (float fx = 0.3f; fx < 0.7f; fx += 0.01f) textDrawn |= Near(At(frame, PointIn(*hud.startCountText->gameObject(), fx, 0.5f)), kCountdown);
    EXPECT_TRUE(textDrawn);

    // A fight: the arrows over the opponents, and the three kinds of pop-up the player's hits raise.
    ASSERT_TRUE(Until([&] { return TheMatch().IsTargetsActivated(); }));
    Frames(60);
    hud.ScoresAnimation("", 90, 2.0f);
    hud.ScoresAnimation("Destruction", 500, 2.0f);
    hud.ScoresAnimation("x", 1, 3.0f);
    Frames(3);
    Capture("hud_fight");
    EXPECT_EQ(ActiveChildren(*hud.animationScores), 3);
    EXPECT_GT(ActiveChildren(*hud.arrowsParent), 0);

    hud.ButtonPause();
    hud.ButtonSettings();
    Frames(2);
    frame = Capture("hud_pause_settings");
    EXPECT_TRUE(Near(At(frame, PointIn(*hud.menuPauseSettingsUI, 0.9f, 0.5f)), kPanel))
        << At(frame, PointIn(*hud.menuPauseSettingsUI, 0.9f, 0.5f));
    hud.ButtonBack();
    hud.ButtonPause();

    TheMatch().playerController->CarDestroy();
    Frames(2);
    frame = Capture("hud_results");
    ASSERT_TRUE(hud.FinishUI->activeSelf());
    EXPECT_TRUE(Near(At(frame, PointIn(*hud.menuFinishUI, 0.02f, 0.5f)), kPanel, 0.1f))
        << At(frame, PointIn(*hud.menuFinishUI, 0.02f, 0.5f));
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Hud
