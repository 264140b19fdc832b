/*
 * Checks how a list of arguments and a small environment turn into launch options, a help or
 * version request, or a refusal. Every argument list goes through one helper that calls the
 * parser, and the tests then read the action, the options or the error text of the result. The
 * environment is passed in as plain values, so the expected paths don't depend on the machine
 * running the tests. Accepted input is covered first; a table of refused input with its messages
 * closes the suite.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace Quarlow::Projects::Ironhowl::App {
namespace {

using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Filled by position: the tests below expect the first value to be the parent of the data
// directory, the second to be its fallback, and the third to hold the content folder.
const CommandLineEnvironment kEnvironment{"/xdg", "/home/pat", "/opt/ironhowl/bin"};

CommandLine Parse(std::vector<std::string_view> args, const CommandLineEnvironment& environment = kEnvironment) {
    return ParseCommandLine(args, environment);
}

TEST(CommandLine, DefaultsComeFromTheEnvironment) {
    LaunchOptions options = Parse({}).options;
    EXPECT_EQ(options.dataDir, "/xdg/ironhowl");
    EXPECT_EQ(options.contentDir, "/opt/ironhowl/bin/content");
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.seed);
    EXPECT_TRUE(options.script.empty());
    // With an empty first value the data directory falls back to .local/share under the second
    // one.
    EXPECT_EQ(Parse({}, {"", "/home/pat", "/bin"}).options.dataDir, "/home/pat/.local/share/ironhowl");
    // A relative path in the first value counts as unset and gives the same fallback.
    EXPECT_EQ(Parse({}, {"relative/xdg", "/home/pat", "/bin"}).options.dataDir, "/home/pat/.local/share/ironhowl");
    // With neither value there is no default to build, so the parser refuses and names the option
    // that would supply the directory.
    CommandLine homeless = Parse({}, {"", "", "/bin"});
    EXPECT_EQ(homeless.action, CommandLine::Action::Refuse);
    EXPECT_THAT(homeless.error, HasSubstr("--data-dir"));
    // The same empty environment is accepted once the directory is given, so the refusal depends
    // on the default being needed.
    EXPECT_EQ(Parse({"--data-dir", "/tmp/d"}, {"", "", "/bin"}).options.dataDir, "/tmp/d");
}

// Mixes the "--name value" and "--name=value" spellings in one line, so both must work side by
// side.
TEST(CommandLine, EveryOptionIsStored) {
    CommandLine parsed =
        Parse({"--headless", "--data-dir", "/tmp/data", "--content=/srv/content", "--seed", "4294967295", "--script",
               "smoke.txt", "--window", "1280x720", "--quality=3", "--touch", "--seconds", "2.5", "--match", "3,5", "--demo"});
    // Stops here on a refusal and prints the parser's own message, instead of failing on each
    // field below.
    ASSERT_EQ(parsed.action, CommandLine::Action::Run) << parsed.error;
    const LaunchOptions& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/data");
    EXPECT_EQ(o.contentDir, "/srv/content");
    // 4294967295 is 2^32 - 1, the top of the accepted range; the refusal table tries the next
    // number up.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.script, "smoke.txt");
    // Fatal on purpose: the lines below dereference the value, which must not be done when it is
    // empty.
    ASSERT_TRUE(o.window);
    EXPECT_EQ(o.window->width, 1280);
    EXPECT_EQ(o.window->height, 720);
    EXPECT_EQ(o.quality, 3);
    EXPECT_TRUE(o.touch);
    // 2.5 has an exact binary form, so comparing without a tolerance works.
    EXPECT_EQ(o.seconds, 2.5);
    ASSERT_TRUE(o.match);
    EXPECT_EQ(o.match->carId, 3);
    EXPECT_EQ(o.match->arenaId, 5);
    EXPECT_TRUE(o.demo);
    EXPECT_EQ(Parse({"--seed", "1", "--seed", "2"}).options.seed, 2u) << "the last one wins";
}

TEST(CommandLine, HelpAndVersion) {
    EXPECT_EQ(Parse({"--help"}).action, CommandLine::Action::ShowHelp);
    EXPECT_EQ(Parse({"-h"}).action, CommandLine::Action::ShowHelp);
    EXPECT_EQ(Parse({"--headless", "--version"}).action, CommandLine::Action::ShowVersion);
    // This list is kept by hand, so a new option is checked in the help text only once it is added
    // here.
    for (const char* option : {"--headless", "--data-dir DIR", "--content DIR", "--seed N", "--script FILE",
                               "--seconds S", "--window WxH", "--quality N", "--touch", "--match CAR,ARENA", "--demo", "--version"})
        EXPECT_THAT(HelpText(), HasSubstr(option));
    // Only the prefix is fixed, which lets the rest of the version change freely while it starts
    // with 0.
    EXPECT_THAT(VersionText(), StartsWith("ironhowl 0."));
}

TEST(CommandLine, BadCommandLinesAreRefusedNamingTheOption) {
    // The message is a part of the expected error. The first bad value for an option usually
    // spells out the whole rule, and later rows only check that the offending text is quoted back.
    struct Case {
        std::vector<std::string_view> args;
        const char* message;
    };
    // Some rows look alike but differ: "--seed" followed by "--headless" must not swallow the next
    // option as its value, while "--seed=" does have a value, an empty one, and so gets the range
    // message. 4294967296 is one past the limit, and 1e400 is beyond what a double can hold.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"headless"}, "unexpected argument 'headless'"},
        {{"--"}, "unexpected argument '--'"},
        {{"-x"}, "unexpected argument '-x'"},
        {{"--seed"}, "--seed needs a value (N)"},
        {{"--seed", "--headless"}, "--seed needs a value (N)"},
        {{"--seed", "abc"}, "--seed needs a whole number from 0 to 4294967295, got 'abc'"},
        {{"--seed", "-1"}, "got '-1'"},
        {{"--seed", "+1"}, "got '+1'"},
        {{"--seed", "4294967296"}, "got '4294967296'"},
        {{"--seed="}, "--seed needs a whole number from 0 to 4294967295, got ''"},
        {{"--window", "10"}, "--window needs a size WIDTHxHEIGHT, each from 1 to 16384, got '10'"},
        {{"--window", "0x720"}, "got '0x720'"},
        {{"--window", "1280x"}, "got '1280x'"},
        {{"--window", "-1280x720"}, "got '-1280x720'"},
        {{"--window", "99999x720"}, "got '99999x720'"},
        {{"--quality", "6"}, "--quality needs a quality level from 0 to 5, got '6'"},
        {{"--quality", "-1"}, "got '-1'"},
        {{"--seconds", "-3"}, "--seconds needs a number of seconds, 0 or more, got '-3'"},
        {{"--seconds", "inf"}, "got 'inf'"},
        {{"--seconds", "1e400"}, "got '1e400'"},
        {{"--data-dir", ""}, "--data-dir needs a directory, got ''"},
        {{"--script="}, "--script needs a script file"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--content"}, "--content needs a value (DIR)"},
        {{"--match", "3"}, "--match needs a car id and an arena id CAR,ARENA, each from 0 to 9999, got '3'"},
        {{"--match", "3,"}, "got '3,'"},
        {{"--match", "-3,5"}, "got '-3,5'"},
        {{"--match", "3,5,1"}, "got '3,5,1'"},
        {{"--match", "3;rm -rf,5"}, "got '3;rm -rf,5'"},
        {{"--match", "3,99999"}, "got '3,99999'"},
        {{"--demo=1"}, "--demo takes no value"},
    };
    // The checks in this loop are non-fatal, so one wrong row does not hide the rows after it.
    for (const Case& c : cases) {
        CommandLine parsed = Parse(c.args);
        EXPECT_EQ(parsed.action, CommandLine::Action::Refuse) << c.message;
        EXPECT_THAT(parsed.error, AllOf(StartsWith("ironhowl: "), HasSubstr(c.message),
                                        EndsWith("Try 'ironhowl --help' for the list of options.")));
    }
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::App
