// ironhowl: checks the command line and hands over to the start-up.
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/Startup.h"

int main(int argc, char** argv) {
    using namespace Quarlow::Projects::Ironhowl::App;
    // With argc 0 both ends are argv, so the list is empty instead of starting past its end. The
    // views point into argv and copy no text.
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    CommandLine commandLine = ParseCommandLine(args, CommandLineEnvironment::Current(argc > 0 ? argv[0] : nullptr));
    switch (commandLine.action) {
        case CommandLine::Action::Refuse:
            std::fprintf(stderr, "%s\n", commandLine.error.c_str());
            return kUsageExitCode;
        case CommandLine::Action::ShowHelp: std::fputs(HelpText().c_str(), stdout); return 0;
        case CommandLine::Action::ShowVersion: std::fputs(VersionText().c_str(), stdout); return 0;
        // Run alone leaves the switch, so RunGame never sees the options of a refused command
        // line.
        case CommandLine::Action::Run: break;
    }
    return RunGame(commandLine.options);
}
