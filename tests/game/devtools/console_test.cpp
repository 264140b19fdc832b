// The developer console without drawing: log capture and filters, commands, the toggle key and
// the read-outs, in the real game's start-up (headless).
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/runtime/Time.h"
#include "game/devtools/DevConsole.h"
#include "game/devtools/FrameRateMeter.h"
#include "tests/game/boot/GameTestSupport.h"

namespace Quarlow::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Projects::Ironhowl::DevConsole;
using Projects::Ironhowl::DevTools::LogFilter;

// Keeps only the lines the test itself wrote, marked "t:", because the game's start-up writes to
// the same log.
std::vector<std::string> Messages(const std::vector<Engine::LogEntry>& entries) {
    std::vector<std::string> out;
    for (const Engine::LogEntry& entry : entries)
        if (entry.message.starts_with("t:")) out.push_back(entry.message);
    return out;
}

class ConsoleTest : public GameTest {
protected:
    // One test sets the time scale to 0.2 through a command. The scale is static engine state, so
    // it goes back to 1 before the game is taken down.
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0f);
        GameTest::TearDown();
    }
    // Usable only once start-up has made the console, as main() is dereferenced here.
    static DevConsole& Console() { return *DevConsole::main(); }
};

TEST_F(ConsoleTest, CapturesTheLogWithoutMarkupAndFiltersByTypeAndText) {
    // The tags are dropped when the line is captured: it is expected back as "t:engine started".
    Engine::Debug::Log("t:<color=green>engine started</color>");
    Engine::Debug::LogWarning("t:bundle Cars slow");
    Engine::Debug::LogError("t:bundle cars missing");
    Engine::Debug::LogException(std::runtime_error("t:crash in cars"));
    struct Case {
        const char* name;
        bool logs, warnings, errors;
        const char* text;
        std::vector<std::string> shown;
    };
    // A line is shown when its type is switched on and it contains the text, whatever the case.
    // Exceptions go with the errors. In "type and text", "bundle" is in two lines, but warnings
    // are off, so only the error is left.
    const std::vector<Case> cases = {
        {"everything", true, true, true, "", {"t:engine started", "t:bundle Cars slow", "t:bundle cars missing", "t:crash in cars"}},
        {"warnings only", false, true, false, "", {"t:bundle Cars slow"}},
        {"errors and exceptions", false, false, true, "", {"t:bundle cars missing", "t:crash in cars"}},
        {"text, any case", true, true, true, "CARS", {"t:bundle Cars slow", "t:bundle cars missing", "t:crash in cars"}},
        {"type and text", true, false, true, "bundle", {"t:bundle cars missing"}},
        {"no match", true, true, true, "arena", {}},
    };
    for (const Case& c : cases) {
        // A new filter for each case, so no setting carries over from the one before.
        LogFilter filter;
        filter.logs = c.logs, filter.warnings = c.warnings, filter.errors = c.errors, filter.text = c.text;
        EXPECT_EQ(Messages(Console().log().Entries(filter)), c.shown) << c.name;
    }
}

TEST_F(ConsoleTest, CommandsChangeTheGameAndAnswerMistakesReadably) {
    struct Case {
        const char* line;
        const char* answer;
    };
    // A command's name can be two words: "time" alone is unknown, while "time scale" without a
    // number is known and gets the same answer as a negative one. The two good commands come
    // first, so the mistakes after them have something to spoil.
    for (const Case& c : std::vector<Case>{
             {"quality 1", "quality 1"},
             {"time scale 0.2", "time scale 0.2"},
             {"quality high", "quality needs a quality level, got 'high' (quality N)"},
             {"time scale -1", "time scale needs a time scale of 0 or more (time scale X)"},
             {"time scale", "time scale needs a time scale of 0 or more (time scale X)"},
             {"time", "unknown command 'time' (try 'help')"},
             {"jump 3", "unknown command 'jump 3' (try 'help')"},
         })
        EXPECT_EQ(DevConsole::Execute(c.line), c.answer) << c.line;
    // Still the values of "quality 1" and "time scale 0.2": the refused lines changed nothing. The
    // quality command reaches both the saved setting and the engine's level.
    EXPECT_EQ(Engine::Prefs::GetInt("quality"), 1);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.2f);
    EXPECT_THAT(Messages(Console().log().Entries()), ElementsAre());  // answers are logged, not as "t:" lines
    EXPECT_THAT(DevConsole::Execute("help"), HasSubstr("load game"));
}

TEST_F(ConsoleTest, LoadCommandsChangeScenesThroughTheLoadingScreen) {
    ASSERT_TRUE(BootToMenu());
    DevConsole::Execute("load game");
    // Execute only starts the change; the scene becomes active some frames later, behind the
    // loading screen.
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Game"; }));
    DevConsole::Execute("load menu");
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Menu"; }));
    std::vector<std::string> lines;
    // The filter ignores case, so "loading" finds both the console's "loading the game" and the
    // later "Loading game...". The filter's other fields keep their defaults.
    for (const Engine::LogEntry& entry : Console().log().Entries({.text = "loading"})) lines.push_back(entry.message);
    // The console's answer at once, the change's own line once the loading screen is up.
    EXPECT_THAT(lines, ElementsAre("loading the game", "Loading game...", "loading the menu", "Loading menu..."));
}

TEST_F(ConsoleTest, LoadSceneReachesAScenesBundleSceneByNameOnly) {
    ASSERT_TRUE(BootToMenu());
    // The accepted line comes last because it starts a scene change. "scenes/test" is refused
    // although "test" is found: a path is not a name.
    for (const auto& [line, answer] : std::vector<std::pair<const char*, const char*>>{
             {"load scene", "load scene needs one scene name (load scene NAME)"},
             {"load scene Garage", "no scene 'Garage' in the scenes bundle"},
             {"load scene scenes/test", "no scene 'scenes/test' in the scenes bundle"},
             {"load scene test", "loading scene test"},
         })
        EXPECT_EQ(DevConsole::Execute(line), answer) << line;
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "test"; }));
}

TEST_F(ConsoleTest, BackQuoteOpensAndClosesIt) {
    EXPECT_FALSE(DevConsole::IsOpen());
    for (bool open : {true, false}) {
        // One press toggles once: the release and the frame after it must leave the console as the
        // press made it.
        input_.KeyDown(Engine::KeyCode::BackQuote);
        Frames(1);
        input_.KeyUp(Engine::KeyCode::BackQuote);
        Frames(1);
        EXPECT_EQ(DevConsole::IsOpen(), open);
    }
}

TEST_F(ConsoleTest, ReadsOutTheFrameRate) {
    EXPECT_EQ(Console().frameRate(), 0.0f);  // no full half second yet
    Frames(60);
    // Sixty frames are about one virtual second, enough to fill a half second: about 30 frames in
    // 0.5 s give 60.
    EXPECT_NEAR(Console().frameRate(), 60.0f, 0.5f);  // 1/60 s a frame on the virtual clock
}

TEST(FrameRateMeter, CountsFramesOverHalfASecond) {
    Projects::Ironhowl::DevTools::FrameRateMeter meter;
    // 14 frames of 1/30 s are about 0.47 s, so the first half second is not full and the rate is
    // still 0. The 15th frame fills it: 15 / 0.5 s = 30.
    for (int i = 0; i < 14; ++i) meter.Tick(1.0f / 30.0f);
    EXPECT_EQ(meter.fps(), 0.0f);
    meter.Tick(1.0f / 30.0f);
    EXPECT_NEAR(meter.fps(), 30.0f, 0.01f);
    // Five frames of 0.1 s fill the next half second: 5 / 0.5 s = 10. The count starts afresh each
    // time; carried over, it would be 20 frames in 1 s, or 20.
    for (int i = 0; i < 5; ++i) meter.Tick(0.1f);
    EXPECT_NEAR(meter.fps(), 10.0f, 0.01f);
}

}  // namespace
}  // namespace Quarlow::Testing
