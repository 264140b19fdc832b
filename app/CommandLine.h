#pragma once
// The command line: `ironhowl [--option value | --option=value]...`. Parsing is pure (the
// environment comes in as values), so every good and bad command line can be tested.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "app/LaunchOptions.h"

namespace Quarlow::Projects::Ironhowl::App {

// Exit status of a run refused for a bad command line or script.
inline constexpr int kUsageExitCode = 2;
inline constexpr int kMaxQuality = 5;
inline constexpr int kMaxWindowSide = 16384;
inline constexpr int kMaxCatalogId = 9999;

// What the defaults are made from.
struct CommandLineEnvironment {
    std::string xdgDataHome;  // $XDG_DATA_HOME
    std::string home;         // $HOME
    std::filesystem::path executableDir;

    static CommandLineEnvironment Current(const char* argv0);
};

struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Refuse };
    Action action = Action::Run;
    LaunchOptions options;
    std::string error;  // for Refuse: names the option, ends with the hint to --help
};

// args: the arguments after the program name.
CommandLine ParseCommandLine(std::span<const std::string_view> args, const CommandLineEnvironment& environment);

std::string HelpText();
std::string VersionText();

}  // namespace Quarlow::Projects::Ironhowl::App
