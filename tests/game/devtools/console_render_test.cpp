// The console drawn by the developer overlay over the menu, and left out of the game's own
// screenshots; kept as artefacts/boot/console_*.png. Skips where no GL context can be made.
#include "engine/core/Log.h"
#include "engine/devtools/Screenshots.h"
#include "engine/ui/CanvasGroup.h"
#include "game/boot/LOADING.h"
#include "game/devtools/DevConsole.h"
#include "tests/game/boot/GameTestSupport.h"

namespace Quarlow::Testing {
namespace {

using Projects::Ironhowl::DevConsole;
using Projects::Ironhowl::LOADING;

using ConsoleRenderTest = GameRenderTest;

// Inside the console window (24, 24, 820 x 540 from the top left), right of its text.
constexpr int kInsideX = 800, kInsideY = 720 - 24 - 300;  // a 1280 x 720 frame
constexpr bool Dark(const Engine::Color& c) { return c.r < 0.12f && c.g < 0.12f && c.b < 0.12f; }

TEST_F(ConsoleRenderTest, DrawsOverTheGameButNotIntoItsScreenshots) {
    if (!game_) GTEST_SKIP() << skip_;
    ASSERT_TRUE(BootToMenu());
    ASSERT_TRUE(RunUntil([] { return LOADING::main()->panelGroup->alpha == 0.0f; }));
    DevConsole::AddButton("Reset money", [] {});
    DevConsole::AddInput("Give money", [](const std::string&) {});
    Engine::Debug::LogWarning("a warning, in yellow");
    Engine::Debug::LogError("an error, in red");
    DevConsole::SetOpen(true);
    Frames(3);
    const Engine::Texture2D open = Capture("console_open");
    EXPECT_TRUE(Dark(open.GetPixel(kInsideX, kInsideY))) << open.GetPixel(kInsideX, kInsideY);

    ASSERT_TRUE(Engine::Screenshots::Request(Artefact("console_left_out")));
    Frames(1);
    const Engine::Texture2D game = ReadPng(Artefact("console_left_out"));
    EXPECT_FALSE(Dark(game.GetPixel(kInsideX, kInsideY))) << game.GetPixel(kInsideX, kInsideY);
    EXPECT_TRUE(DevConsole::IsOpen());  // only that frame went without it
    Frames(1);
    EXPECT_TRUE(Dark(Capture("console_open_again").GetPixel(kInsideX, kInsideY)));
}

}  // namespace
}  // namespace Quarlow::Testing
