/*
 * Turns the argument list into a CommandLine by looking up each option in one table, kOptions,
 * whose rows hold both the help text and the function that checks and stores the value.
 * ParseCommandLine walks the arguments from left to right, fills a single result and stops at the
 * first bad one; an option given twice keeps its last value. Directory defaults are filled in
 * after the loop, and just for a run. HelpText prints the same table, so a new row reaches parser
 * and help together. The process environment is read in Current alone.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace Quarlow::Projects::Ironhowl::App {
namespace {

namespace fs = std::filesystem;

// Stores an option's value; returns what the option needs when the value will not do.
using Apply = std::string (*)(std::string_view value, CommandLine& out);

struct OptionSpec {
    std::string_view name;
    std::string_view valueName;  // empty for a flag
    std::string_view help;
    // A plain function pointer: the lambdas below capture nothing, so they convert to it and the
    // table can stay constexpr.
    Apply apply;
};

// from_chars stops at the first character it cannot use and still reports success: "12ab" would
// give 12. Comparing ptr with end refuses such leftovers.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && ptr == end;
}

// Digits only: from_chars would take "-1" into a signed type and "+1" nowhere.
template <class T>
bool ParseCount(std::string_view text, T& value, T min, T max) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
    // A number too large for T already fails in ParseWhole, so 4294967296 as a seed is refused,
    // not wrapped to 0.
    return ParseWhole(text, value) && value >= min && value <= max;
}

// Checks for an empty value only, not that the path exists. Empty must be refused because an empty
// path later means "not given" and would silently bring in the default.
std::string Path(std::string_view value, fs::path& out, std::string_view what) {
    if (value.empty()) return std::string("a ") + std::string(what);
    out = fs::path(value);
    return {};
}

std::string Flag(bool& flag) {
    flag = true;
    return {};
}

// Parsing goes on after --help or --version: the later of the two wins, and a bad option behind
// them is still refused.
std::string Action(CommandLine& out, CommandLine::Action action) {
    out.action = action;
    return {};
}

// The size must match the rows: one too many still compiles and leaves a last row with an empty
// name and a null apply.
constexpr std::array<OptionSpec, 13> kOptions = {{
    {"headless", "", "run without window, GPU or sound device, on the virtual clock",
     [](std::string_view, CommandLine& out) { return Flag(out.options.headless); }},
    {"data-dir", "DIR", "preferences and log file (default $XDG_DATA_HOME/ironhowl or ~/.local/share/ironhowl)",
     [](std::string_view v, CommandLine& out) { return Path(v, out.options.dataDir, "directory"); }},
    {"content", "DIR", "content bundles and built-in resources (default: content/ next to the executable)",
     [](std::string_view v, CommandLine& out) { return Path(v, out.options.contentDir, "directory"); }},
    {"seed", "N", "seed of the random generator, 0 to 4294967295, for repeatable runs",
     [](std::string_view v, CommandLine& out) {
         std::uint32_t seed = 0;
         // 0u, not 0: ParseCount deduces one T from the value and both limits, so their types must
         // agree.
         if (!ParseCount(v, seed, 0u, std::numeric_limits<std::uint32_t>::max()))
             return std::string("a whole number from 0 to 4294967295");
         out.options.seed = seed;
         return std::string();
     }},
    {"script", "FILE", "run an automation script (its steps: engine/automation/AutomationRunner.h)",
     [](std::string_view v, CommandLine& out) { return Path(v, out.options.script, "script file"); }},
    {"seconds", "S", "quit after S seconds of the engine clock",
     [](std::string_view v, CommandLine& out) {
         double seconds = 0.0;
         // The character check keeps out signs, exponents, "inf" and "nan", which from_chars takes
         // for a double. "1.2.3" passes it, but ParseWhole stops after 1.2 and refuses the rest.
         if (v.find_first_not_of("0123456789.") != std::string_view::npos || !ParseWhole(v, seconds) ||
             !std::isfinite(seconds))
             return std::string("a number of seconds, 0 or more");
         out.options.seconds = seconds;
         return std::string();
     }},
    {"window", "WxH", "window size in pixels, e.g. 1280x720",
     [](std::string_view v, CommandLine& out) {
         size_t x = v.find_first_of("xX");
         WindowSize size;
         // For 1280x720, x is 4, which gives "1280" and "720". In "1x2x3" the height would be
         // "2x3", which is no count, so the whole value is refused.
         if (x == std::string_view::npos || !ParseCount(v.substr(0, x), size.width, 1, kMaxWindowSide) ||
             !ParseCount(v.substr(x + 1), size.height, 1, kMaxWindowSide))
             return "a size WIDTHxHEIGHT, each from 1 to " + std::to_string(kMaxWindowSide);
         out.options.window = size;
         return std::string();
     }},
    {"quality", "N", "graphics quality level, 0 to 5",
     [](std::string_view v, CommandLine& out) {
         int quality = 0;
         if (!ParseCount(v, quality, 0, kMaxQuality)) return "a quality level from 0 to " + std::to_string(kMaxQuality);
         out.options.quality = quality;
         return std::string();
     }},
    {"touch", "", "phone controls on a desktop",
     [](std::string_view, CommandLine& out) { return Flag(out.options.touch); }},
    {"match", "CAR,ARENA", "start a match without the menu, car and arena by catalog id, e.g. 3,5",
     [](std::string_view v, CommandLine& out) {
         const size_t comma = v.find(',');
         MatchChoice choice;
         // Only the form and the range are checked here, not whether the catalog has these ids.
         if (comma == std::string_view::npos || !ParseCount(v.substr(0, comma), choice.carId, 0, kMaxCatalogId) ||
             !ParseCount(v.substr(comma + 1), choice.arenaId, 0, kMaxCatalogId))
             return "a car id and an arena id CAR,ARENA, each from 0 to " + std::to_string(kMaxCatalogId);
         out.options.match = choice;
         return std::string();
     }},
    {"demo", "", "play one match (--match's, else a random one) with the derby driver in every car, print the results, quit",
     [](std::string_view, CommandLine& out) { return Flag(out.options.demo); }},
    {"help", "", "show this help and exit (also -h)",
     [](std::string_view, CommandLine& out) { return Action(out, CommandLine::Action::ShowHelp); }},
    {"version", "", "show the version and exit",
     [](std::string_view, CommandLine& out) { return Action(out, CommandLine::Action::ShowVersion); }},
}};

// Names must match exactly, case included; there are no abbreviations. Returns null for an unknown
// name.
const OptionSpec* FindOption(std::string_view name) {
    for (const OptionSpec& option : kOptions)
        if (option.name == name) return &option;
    return nullptr;
}

// Starts from a fresh CommandLine, so options stored before the bad one are dropped.
CommandLine Refuse(std::string message) {
    CommandLine out;
    out.action = CommandLine::Action::Refuse;
    out.error = "ironhowl: " + message + "\nTry 'ironhowl --help' for the list of options.";
    return out;
}

// Returns an empty string when neither variable gives a place, which the caller turns into a
// refusal. With only HOME=/home/user the result is /home/user/.local/share/ironhowl.
std::string DefaultDataDir(const CommandLineEnvironment& environment) {
    // A relative $XDG_DATA_HOME is invalid by the XDG rules and ignored.
    if (!environment.xdgDataHome.empty() && fs::path(environment.xdgDataHome).is_absolute())
        return (fs::path(environment.xdgDataHome) / "ironhowl").string();
    if (!environment.home.empty()) return (fs::path(environment.home) / ".local/share/ironhowl").string();
    return {};
}

}  // namespace

CommandLineEnvironment CommandLineEnvironment::Current(const char* argv0) {
    CommandLineEnvironment environment;
    if (const char* xdg = std::getenv("XDG_DATA_HOME")) environment.xdgDataHome = xdg;
    if (const char* home = std::getenv("HOME")) environment.home = home;
    std::error_code error;
    // The Linux link to the running binary; it also holds when the program was found through PATH
    // and argv0 is a bare name. The fallback resolves argv0 against the current directory.
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) executable = fs::absolute(argv0 ? argv0 : "", error);
    environment.executableDir = executable.parent_path();
    return environment;
}

CommandLine ParseCommandLine(std::span<const std::string_view> args, const CommandLineEnvironment& environment) {
    CommandLine out;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i] == "-h" ? "--help" : args[i];
        // Refuses plain words, single-dash options and a bare "--".
        if (!arg.starts_with("--") || arg.size() == 2) return Refuse("unexpected argument '" + std::string(arg) + "'");
        std::string_view name = arg.substr(2);
        std::optional<std::string_view> value;
        if (size_t equals = name.find('='); equals != std::string_view::npos) {
            // Only the first '=' splits: --script=a=b gives the value "a=b". The optional keeps
            // "--seed=" (an empty value) apart from "--seed" (none yet).
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        const OptionSpec* option = FindOption(name);
        if (!option) return Refuse("unknown option '--" + std::string(name) + "'");
        std::string display = "--" + std::string(name);
        if (option->valueName.empty()) {
            if (value) return Refuse(display + " takes no value");
        } else if (!value) {
            // The next word is the value, unless it is the next option.
            if (i + 1 == args.size() || args[i + 1].starts_with("--"))
                return Refuse(display + " needs a value (" + std::string(option->valueName) + ")");
            // Steps i past the word, so the loop does not read it as an option. In "--seed -1" the
            // "-1" lands here and is refused by the seed's own check; a value that starts with
            // "--" needs the '=' form.
            value = args[++i];
        }
        std::string needs = option->apply(value.value_or(""), out);
        // Completes the phrase from apply, as in: --seed needs a whole number from 0 to
        // 4294967295, got '-1'.
        if (!needs.empty())
            return Refuse(display + " needs " + needs + ", got '" + std::string(value.value_or("")) + "'");
    }
    // Help and version leave before the defaults, so they work even with no HOME set.
    if (out.action != CommandLine::Action::Run) return out;
    if (out.options.dataDir.empty()) {
        out.options.dataDir = DefaultDataDir(environment);
        if (out.options.dataDir.empty())
            return Refuse("no data dir: neither XDG_DATA_HOME nor HOME is set; pass --data-dir DIR");
    }
    if (out.options.contentDir.empty()) out.options.contentDir = environment.executableDir / "content";
    return out;
}

std::string HelpText() {
    std::string text = "Usage: ironhowl [options]\n\nA car demolition derby. Options:\n";
    for (const OptionSpec& option : kOptions) {
        std::string left = "  --";  // built by appends: GCC 12 misreads "literal" + string here
        left += option.name;
        if (!option.valueName.empty()) (left += ' ') += option.valueName;
        // Pads the left column to 20, but keeps at least two spaces before the help: "  --seed N"
        // grows from 10 to 20 characters, "  --match CAR,ARENA" from 19 to 21.
        left.resize(std::max<size_t>(left.size() + 2, 20), ' ');
        text += left + std::string(option.help) + "\n";
    }
    text +=
        "\nA value may also follow an '=': --seed=7. Exit status: 0 when the run ended normally, 1 when a\n"
        "script expectation failed, 2 for a bad command line or script, 130/143 after SIGINT/SIGTERM.\n";
    return text;
}

std::string VersionText() { return std::string("ironhowl ") + IRONHOWL_VERSION + "\n"; }

}  // namespace Quarlow::Projects::Ironhowl::App
