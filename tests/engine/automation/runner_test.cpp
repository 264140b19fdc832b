/*
 * Runs scripts on the full runtime and checks when their effects appear and how a run ends. The
 * input tests place a probe in the world before the run; it records one string per frame's update,
 * so the list shows which frame saw which state. The other tests cover the clock, failed loading,
 * added steps and a quit from game code.
 */
#include <gmock/gmock.h>

#include "RunnerFixture.h"
#include "engine/automation/StepHelpers.h"
#include "engine/input/Input.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// What game code saw in each frame's update.
class ScriptInputTest : public RunnerTest {
protected:
    // Call this before Run, or the first frames go unrecorded. The reader is copied into the
    // probe, which lives on after this call.
    template <class F>
    void Watch(F read) {
        GameObject::Create("probe")->AddComponent<Probe>([this, read] { seen_.push_back(read()); });
    }
    std::vector<std::string> seen_;
};

TEST_F(ScriptInputTest, HeldAxisReachesTheSameFramesUpdate) {
    Watch([] { return std::to_string(Input::GetAxis("Vertical")).substr(0, 4); });
    EXPECT_EQ(Run("axis Vertical 1\nwait frames 2\nrelease axis Vertical\nwait frames 1"), 0);
    // Frames 1 and 2 fall under the two-frame wait and frame 3 follows the release. The script
    // ends in frame 4, whose update still runs, hence the fourth entry.
    EXPECT_THAT(seen_, ElementsAre("1.00", "1.00", "0.00", "0.00"));
}

TEST_F(ScriptInputTest, PressedKeyIsDownForOneFrame) {
    Watch([] {
        return std::string(Input::GetKeyDown(KeyCode::E) ? "down " : "") + (Input::GetKey(KeyCode::E) ? "held" : "") +
               (Input::GetKeyUp(KeyCode::E) ? "up" : "");
    });
    EXPECT_EQ(Run("press key e\nwait frames 2"), 0);
    EXPECT_THAT(seen_, ElementsAre("down held", "up", ""));
}

TEST_F(ScriptInputTest, HeldButtonAndKeyStayUntilReleased) {
    Watch([] {
        return std::string(Input::GetButton("Jump") ? "jump " : "") +
               (Input::GetKey(KeyCode::LeftShift) ? "shift" : "");
    });
    EXPECT_EQ(Run("hold button Jump\nhold key \"left shift\"\nwait frames 1\nrelease button Jump\nwait frames 1\n"
                  "release key LeftShift\nwait frames 1"),
              0);
    // "wait frames 1" lets one frame's update see the state before the next step changes it.
    EXPECT_THAT(seen_, ElementsAre("jump shift", "shift", "", ""));
}

TEST_F(RunnerTest, WaitSecondsRunsOnTheEngineClock) {
    EXPECT_EQ(Run("wait seconds 120\nquit 4"), 4);
    // Started in frame 1, it ends 120 s of 1/60 s frames later.
    EXPECT_EQ(Time::frameCount(), 1 + 7200);
    // Real time also follows the virtual clock: 7201 frames of 1/60 s.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 120.0 + 1.0 / 60.0, 1e-9);
}

TEST_F(RunnerTest, BadScriptRunsNothing) {
    std::vector<std::string> mistakes = runner_.Load("set int a 1\nquit x\n", "bad.txt");
    EXPECT_THAT(mistakes, ElementsAre(HasSubstr("bad.txt:2: ")));
    runtime_.RunFrames(3);
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(runner_.status(), AutomationRunner::Status::Idle);
}

TEST_F(RunnerTest, UnreadableFileIsOneErrorNamingIt) {
    EXPECT_THAT(runner_.LoadFile(dataDir_ / "missing.txt"),
                ElementsAre(dataDir_.string() + "/missing.txt: cannot read the script file"));
    EXPECT_THAT(runner_.LoadFile(dataDir_), ElementsAre(dataDir_.string() + ": is a directory, not a script file"));
}

TEST_F(RunnerTest, StepsRegisteredLaterRunLikeBuiltIns) {
    // RegisterStep is called on the class, not on runner_, so the step may outlast this test; a
    // static variable stays valid for it.
    static int taps = 0;
    AutomationRunner::RegisterStep("tap", [](StepArgs& args) {
        // The count is optional: "tap" adds 1 and "tap 2" adds 2, 3 in all.
        int count = args.AtEnd() ? 1 : args.Int("a count");
        return MakeInstantStep([count](StepContext&) {
            taps += count;
            return StepResult::Done();
        });
    });
    EXPECT_EQ(Run("tap\ntap 2\nwait frames 1"), 0);
    EXPECT_EQ(taps, 3);
}

TEST_F(RunnerTest, AnotherQuitEndsTheRunWithoutPassingIt) {
    GameObject::Create("quitter")->AddComponent<Probe>([] { Application::Quit(9); });
    EXPECT_EQ(Run("wait frames 5\nexpect int a == 1"), 9);
    // The probe quits long before the five-frame wait is over, so the last step never runs. The
    // status stays Running, which tells this exit from a finished script.
    EXPECT_EQ(runner_.status(), AutomationRunner::Status::Running);
}

}  // namespace
}  // namespace Engine::Testing
