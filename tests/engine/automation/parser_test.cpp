/*
 * Tests the script language on text alone, without a runtime. The lexer splits one line into
 * tokens and throws ScriptError when a quoted string is broken; the parser turns each line into a
 * step through a registry of step kinds. It gathers mistakes, including the lexer's, as
 * "name:line: message" and goes on with the next line. A script with a mistake yields no steps, so
 * callers look at the errors first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/automation/BuiltinSteps.h"
#include "engine/automation/Script.h"
#include "engine/automation/ScriptError.h"
#include "engine/automation/ScriptLexer.h"
#include "engine/automation/StepHelpers.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;

// Puts quoted tokens in angle brackets, so a test can tell "Big Al" in quotes from bare words. The
// range-for binds to a member of the temporary that LexScriptLine returns, which keeps the whole
// result alive for the loop.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    for (ScriptToken& token : LexScriptLine(line).tokens)
        words.push_back(token.quoted ? "<" + token.text + ">" : token.text);
    return words;
}

TEST(ScriptLexer, SplitsWordsQuotedStringsAndComments) {
    EXPECT_THAT(Words("  wait   frames 3  "), ElementsAre("wait", "frames", "3"));
    EXPECT_THAT(Words("set string name \"Big Al\" # the player"), ElementsAre("set", "string", "name", "<Big Al>"));
    // In the raw string the lexer sees \" and \\, which become a quote and a single backslash. A
    // '#' between quotes is text and starts no comment.
    EXPECT_THAT(Words(R"(expect log "say \"hi\" \\o/ # not a comment")"),
                ElementsAre("expect", "log", R"(<say "hi" \o/ # not a comment>)"));
    // An empty quoted string is still a token; dropping it would make "set string k" look as if
    // its value were missing.
    EXPECT_THAT(Words("set string k \"\""), ElementsAre("set", "string", "k", "<>"));
    EXPECT_THAT(Words("set string k a#b"), ElementsAre("set", "string", "k", "a#b"));  // '#' inside a word is kept
    EXPECT_THAT(Words("# only a comment"), ElementsAre());
    // Scripts saved with CRLF line ends leave a '\r' on each line, which must not become part of
    // the last word.
    EXPECT_THAT(Words("quit\r"), ElementsAre("quit"));
    // The code is the line without comment and outer blanks; error messages quote a step in this
    // form.
    EXPECT_EQ(LexScriptLine("  quit 3   # done").code, "quit 3");
}

TEST(ScriptLexer, RejectsBrokenStrings) {
    // In turn: no closing quote, an escape \n that the language lacks, text right after a closing
    // quote, a quote inside a bare word, and a backslash as the last character.
    for (const char* line : {"expect log \"open", "expect log \"bad \\n escape\"", "expect log \"ab\"cd",
                             "expect log ab\"cd\"", "expect log \"trailing \\"}) {
        EXPECT_THROW(LexScriptLine(line), ScriptError) << line;
    }
}

TEST(ScriptParser, EveryStepKindParses) {
    // Only parsed and not run, so the steps need not make sense in sequence. A new built-in step
    // needs a line here and a higher count below. The key names show that "left shift" in quotes
    // is accepted as well as LeftShift.
    const char* script = R"(# every built-in step, once
wait frames 3
wait frames 0
wait seconds 1.5
wait scene Menu
wait scene "assets/scenes/Game.scene" timeout 5
wait object "Canvas/Main Panel" timeout 0.5
wait log "bundles loaded" timeout 60
axis Horizontal -0.5
release axis Horizontal
hold button Jump
release button Jump
hold key LeftShift
release key "left shift"
press key e
set int money 500
set float volume +0.75
set string nick "Big Al"
delete nick
expect int money == 500
expect int money != 1
expect int money < 501
expect int money <= 500
expect int money > -1
expect int money >= 500
expect float volume == 0.75
expect float volume <= 1 tolerance 0.01
expect float volume >= 0.5
expect string nick == ""
expect string nick != "x"
expect present money
expect absent nick
expect scene Menu
expect active Canvas/Panel true
expect active Ghost false
expect log "hello"
expect no-log "Exception"
quit
quit 3
)";
    Script parsed = ParseScript(script, "all.txt");
    EXPECT_THAT(parsed.errors, ElementsAre());
    ASSERT_EQ(parsed.steps.size(), 38u);
    EXPECT_EQ(parsed.steps[0].location, "all.txt:2");
    EXPECT_EQ(parsed.steps[0].text, "wait frames 3");
    EXPECT_EQ(parsed.steps.back().location, "all.txt:39");
}

TEST(ScriptParser, MistakesNameTheirLine) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Each message is only a part of the full error. Among the numbers, 1e39 is beyond the largest
    // float (about 3.4e38), 99999999999 does not fit a 32-bit int, and a quoted "1" is text rather
    // than a number. The alternatives after "must be followed by one of" come in alphabetical
    // order.
    const Case cases[] = {
        {"wiat frames 3", "unknown step 'wiat'"},
        {"wait", "'wait' must be followed by one of: frames, log, object, scene, seconds"},
        {"wait minutes 3", "'wait' must be followed by one of"},
        {"wait frames", "'wait frames' needs a frame count"},
        {"wait frames three", "'wait frames' needs a frame count, got 'three'"},
        {"wait frames -1", "frame count of 0 or more"},
        {"wait frames 2.5", "needs a frame count, got '2.5'"},
        {"wait seconds -1", "needs a number of seconds, got '-1'"},
        {"wait seconds nan", "got 'nan'"},
        {"wait scene Menu timeout", "needs a time-out in seconds"},
        {"wait scene Menu after 3", "unexpected 'after' at the end of 'wait scene'"},
        {"axis Horizontal", "'axis' needs a value"},
        {"axis Horizontal \"1\"", "needs a value, got '1'"},
        {"axis Horizontal 1e39", "got '1e39'"},
        {"hold key Hyper", "unknown key 'Hyper'"},
        {"press key", "needs a key name"},
        {"set int money 1.5", "'set int' needs a whole number, got '1.5'"},
        {"set int money 99999999999", "got '99999999999'"},
        {"set bool on 1", "'set' must be followed by one of: float, int, string"},
        {"set string nick", "'set string' needs a text"},
        {"expect int money = 5", "needs a comparison (==, !=, <, <=, >, >=), got '='"},
        {"expect string nick < \"b\"", "needs == or !=, got '<'"},
        {"expect float volume == 1 tolerance -1", "needs a tolerance, got '-1'"},
        {"expect active Car yes", "needs true or false, got 'yes'"},
        {"expect present", "'expect present' needs a key"},
        {"quit 256", "exit status from 0 to 255"},
        {"quit now", "needs an exit status from 0 to 255, got 'now'"},
        {"quit 0 1", "unexpected '1' at the end of 'quit'"},
        {"\"wait\" frames 1", "a step starts with its name, not with a quoted string"},
        {"expect log \"unterminated", "unterminated quoted string"},
    };
    for (const Case& c : cases) {
        // The bad line is the third, after a good step and a blank line and before another good
        // step. One error therefore means that the neighbours parsed, and the empty step list that
        // they were dropped all the same.
        Script parsed = ParseScript(std::string("wait frames 1\n\n") + c.line + "\nquit\n", "bad.txt");
        ASSERT_EQ(parsed.errors.size(), 1u) << c.line;
        EXPECT_THAT(parsed.errors[0], ::testing::StartsWith("bad.txt:3: ")) << c.line;
        EXPECT_THAT(parsed.errors[0], HasSubstr(c.message)) << c.line;
        EXPECT_TRUE(parsed.steps.empty()) << "a bad script runs nothing";
    }
}

TEST(ScriptParser, ReportsEveryBadLine) {
    Script parsed = ParseScript("wait frames x\nquit\nexpect int\n", "two.txt");
    EXPECT_THAT(parsed.errors, ElementsAre(HasSubstr("two.txt:1: "), HasSubstr("two.txt:3: ")));
}

TEST(ScriptParser, GarbageGivesFewReadableErrors) {
    std::string garbage;
    // The literal is split after \x7f because a hex escape takes every hex digit that follows, and
    // the E of ELF is one.
    for (int i = 0; i < 100; ++i)
        garbage +=
            "\x7f"
            "ELF\x01\x02 \xff\n";
    Script parsed = ParseScript(garbage, "a.out");
    // Twenty of the hundred bad lines are reported, then one closing message without a line
    // number.
    ASSERT_EQ(parsed.errors.size(), 21u);
    // Unprintable bytes are written as hex escapes, so a binary file opened by mistake cannot
    // upset a terminal. The error names just the first word; \xff is a second token.
    EXPECT_EQ(parsed.errors[0], "a.out:1: unknown step '\\x7fELF\\x01\\x02'");
    EXPECT_EQ(parsed.errors.back(), "a.out: too many mistakes; stopped reading here");
    // Of the 100 digits, the message quotes the first 40 followed by dots.
    EXPECT_THAT(ParseScript("wait frames " + std::string(100, '9'), "long.txt").errors,
                ElementsAre(EndsWith("got '" + std::string(40, '9') + "...'")));
}

TEST(ScriptParser, RegisteredStepKindsParseLikeBuiltIns) {
    // A registry of its own keeps the extra steps out of the other tests.
    StepRegistry registry;
    RegisterFlowSteps(registry);
    std::string clicked;
    // The description given to Text ends up in the error: a bare "click" reports that it needs an
    // object name or path.
    registry.Register("click", [&](StepArgs& args) {
        std::string target = args.Text("an object name or path");
        // The target is captured by value because the step runs after this factory has returned;
        // clicked outlives the step and can be captured by reference.
        return MakeInstantStep([&clicked, target](StepContext&) {
            clicked = target;
            return StepResult::Done();
        });
    });
    // The longest matching name wins, so "wait text" can sit beside "wait frames".
    registry.Register("wait text", [](StepArgs& args) {
        // The text is not used but must be read, since words left over at the end of a step are a
        // mistake.
        args.Text("a text");
        return MakeInstantStep([](StepContext&) { return StepResult::Done(); });
    });
    Script parsed = ParseScript("click \"Canvas/Play Button\"\nwait text Ready\nwait frames 1\n", "ext.txt", registry);
    ASSERT_THAT(parsed.errors, ElementsAre());
    // An empty context will do, as the click step ignores it.
    StepContext context;
    parsed.steps[0].step->Tick(context);
    EXPECT_EQ(clicked, "Canvas/Play Button");
    EXPECT_THAT(ParseScript("click\n", "ext.txt", registry).errors, ElementsAre(HasSubstr("'click' needs an object")));
    // Parsing uses the given registry alone and does not fall back to the built-in kinds, so "set"
    // is unknown here.
    EXPECT_THAT(ParseScript("set int a 1\n", "ext.txt", registry).errors, ElementsAre(HasSubstr("unknown step 'set'")));
}

}  // namespace
}  // namespace Engine::Testing
