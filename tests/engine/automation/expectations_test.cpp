/*
 * Runs short scripts through the whole runner and checks both the exit status and the exact error
 * that is logged. One parameterised test body serves three tables: stored preferences, the scene
 * and log, and the flow of a run. The fixture first builds a small scene and logs one line, so the
 * scripts have something to find. The expected errors spell out the script line, the step's text,
 * what was wanted and what was found, so a change of wording in the runner must be matched here.
 */
#include <gmock/gmock.h>

#include "RunnerFixture.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A script, its exit status and the one error it logs (none when it passes).
struct Case {
    // Shown in test output through PrintTo; the generated test names use the row's index instead.
    const char* name;
    const char* script;
    int status;
    // Must be an empty string, not null, when no error is expected, because the test reads its
    // first character.
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failure would show the struct as raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// RunnerTest already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ExpectationTest : public RunnerTest, public ::testing::WithParamInterface<Case> {
protected:
    // Runs after the RunnerTest constructor, so the runtime and the error listener are already in
    // place. The line logged here is not an error and stays out of errors_.
    void SetUp() override {
        // Door is an inactive child of an active parent and Ghost an inactive root, so the cases
        // can tell an inactive object from a missing one by name and by path.
        SceneManager::RegisterScene("Garage", [](Scene&) {
            GameObject* car = GameObject::Create("Car");
            GameObject* door = GameObject::Create("Door");
            door->transform()->SetParent(car->transform());
            door->SetActive(false);
            GameObject::Create("Ghost")->SetActive(false);
        });
        // The scripts that look at the scene start with a wait, so none of them needs the load to
        // be complete before the first step.
        SceneManager::LoadScene("Garage");
        // Logged before the script is loaded, yet the log steps must find it. They search for
        // "bundles loaded", so the colour tags have to be dropped before matching.
        Debug::Log("<color=green>bundles</color> loaded");
    }
};

TEST_P(ExpectationTest, PassesOrNamesTheStepAndWhatItFound) {
    const Case& c = GetParam();
    // Run also fails the test when the script has mistakes or does not finish within the frame
    // limit.
    EXPECT_EQ(Run(c.script), c.status);
    // ElementsAre wants exactly one error with the whole text, so a second logged error fails the
    // case too.
    if (*c.error)
        EXPECT_THAT(errors_, ElementsAre(c.error));
    else
        EXPECT_THAT(errors_, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, ExpectationTest,
    ::testing::Values(
        Case{"IntEqual", "set int coins 5\nexpect int coins == 5", 0, ""},
        Case{"IntDiffers", "set int coins 5\nexpect int coins == 6", 1,
             "t.txt:2: expect int coins == 6: expected 6, found 5"},
        Case{"IntOrdering",
             "set int coins 5\nexpect int coins >= 5\nexpect int coins <= 5\nexpect int coins > 4\n"
             "expect int coins < 6\nexpect int coins != 4",
             0, ""},
        Case{"IntTooSmall", "set int coins 5\nexpect int coins >= 6", 1,
             "t.txt:2: expect int coins >= 6: expected >= 6, found 5"},
        Case{"IntStrictlyLess", "set int coins 5\nexpect int coins < 5", 1,
             "t.txt:2: expect int coins < 5: expected < 5, found 5"},
        Case{"IntNotEqual", "set int coins 5\nexpect int coins != 5", 1,
             "t.txt:2: expect int coins != 5: expected != 5, found 5"},
        Case{"IntAbsent", "expect int coins == 0", 1, "t.txt:1: expect int coins == 0: expected 0, found no value"},
        Case{"IntOfAnotherType", "set string coins many\nexpect int coins == 0", 1,
             "t.txt:2: expect int coins == 0: expected 0, found a value of another type"},
        Case{"FloatSameRounding", "set float volume 0.1\nexpect float volume == 0.1", 0, ""},
        Case{"FloatWithinTolerance",
             "set float volume 1.5\nexpect float volume == 1.51 tolerance 0.02\n"
             "expect float volume >= 1.51 tolerance 0.02",
             0, ""},
        Case{"FloatOutsideTolerance", "set float volume 1.5\nexpect float volume == 1.6 tolerance 0.02", 1,
             "t.txt:2: expect float volume == 1.6 tolerance 0.02: expected 1.6 ± 0.02, found 1.5"},
        Case{"FloatTooBig", "set float volume 1.5\nexpect float volume <= 1", 1,
             "t.txt:2: expect float volume <= 1: expected <= 1, found 1.5"},
        Case{"StringEqual", "set string nick \"Big \\\"Al\\\"\"\nexpect string nick == \"Big \\\"Al\\\"\"", 0, ""},
        Case{"StringDiffers", "set string nick Al\nexpect string nick == \"Big Al\"", 1,
             "t.txt:2: expect string nick == \"Big Al\": expected \"Big Al\", found \"Al\""},
        Case{"StringMustDiffer", "set string nick Al\nexpect string nick != Al", 1,
             "t.txt:2: expect string nick != Al: expected != \"Al\", found \"Al\""},
        Case{"PresentAndAbsent", "set int a 1\nexpect present a\ndelete a\nexpect absent a", 0, ""},
        Case{"NotAbsent", "set int a 1\nexpect absent a", 1, "t.txt:2: expect absent a: expected no value, found one"},
        Case{"NotPresent", "# nothing stored\n\nexpect present a", 1,
             "t.txt:3: expect present a: expected a value, found none"}));

// Time-outs run on the virtual clock, so 2 s is about 120 frames and no real waiting. A missing
// object does not satisfy "active ... false", and waiting for an object means waiting until it is
// active, so the existing but inactive Door times out. Log steps match part of a line.
INSTANTIATE_TEST_SUITE_P(
    World, ExpectationTest,
    ::testing::Values(
        Case{"SceneByName", "wait scene Garage\nexpect scene Garage", 0, ""},
        Case{"OtherScene", "wait frames 1\nexpect scene Menu", 1,
             "t.txt:2: expect scene Menu: expected scene 'Menu', found 'Garage'"},
        Case{"SceneNeverComes", "wait scene Menu timeout 2", 1,
             "t.txt:1: wait scene Menu timeout 2: timed out after 2 s: expected scene 'Menu', found 'Garage'"},
        Case{"ActiveStates",
             "wait object Car\nexpect active Car true\nexpect active Car/Door false\nexpect active Ghost false", 0, ""},
        Case{"InactiveObject", "wait frames 1\nexpect active Ghost true", 1,
             "t.txt:2: expect active Ghost true: expected active, found inactive"},
        Case{"ActiveObject", "wait frames 1\nexpect active /Car false", 1,
             "t.txt:2: expect active /Car false: expected inactive, found active"},
        Case{"MissingObject", "wait frames 1\nexpect active Car/Bonnet false", 1,
             "t.txt:2: expect active Car/Bonnet false: expected inactive, found no object named 'Car/Bonnet'"},
        Case{"ObjectStaysInactive", "wait object Car/Door timeout 0.5", 1,
             "t.txt:1: wait object Car/Door timeout 0.5: timed out after 0.5 s: expected 'Car/Door' active, found "
             "inactive"},
        Case{"LogSeen", "expect log \"bundles loaded\"\nwait log bundles\nexpect no-log Exception", 0, ""},
        Case{"LogNotSeen", "expect log \"cars loaded\"", 1,
             "t.txt:1: expect log \"cars loaded\": expected a log line containing \"cars loaded\", found none"},
        Case{"LogUnwanted", "expect no-log loaded", 1,
             "t.txt:1: expect no-log loaded: expected no log line containing \"loaded\", found \"bundles loaded\""},
        Case{"LogNeverComes", "wait log \"cars loaded\" timeout 1", 1,
             "t.txt:1: wait log \"cars loaded\" timeout 1: timed out after 1 s: expected a log line containing \"cars "
             "loaded\", found none"}));

// Steps after a quit or a failure must not run: the second step of those rows would fail and log
// an error of its own. Unknown axes and buttons are found only when the step runs, unlike unknown
// keys, which the parser rejects.
INSTANTIATE_TEST_SUITE_P(
    Flow, ExpectationTest,
    ::testing::Values(Case{"EndWithoutQuit", "wait frames 2", 0, ""},
                      Case{"QuitWithStatus", "quit 7\nexpect int never == 1", 7, ""},
                      Case{"FirstFailureStops", "expect int a == 1\nexpect int b == 1", 1,
                           "t.txt:1: expect int a == 1: expected 1, found no value"},
                      Case{"UnknownAxis", "axis Steer 1", 1,
                           "t.txt:1: axis Steer 1: expected an input axis 'Steer', found none of that name"},
                      Case{"UnknownButton", "hold button Nitro", 1,
                           "t.txt:1: hold button Nitro: expected an input button 'Nitro', found none of that name"}));

}  // namespace
}  // namespace Engine::Testing
