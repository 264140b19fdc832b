#pragma once
// The console's commands: a line of words runs the command whose name matches the most of its
// leading words ("load game", "quality 2"); the rest are its arguments. A command answers with a
// line for the log, or throws CommandError for a bad argument.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Quarlow::Projects::Ironhowl::DevTools {

struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ConsoleCommands {
public:
    using Handler = std::function<std::string(const std::vector<std::string>& args)>;

    // Adds or replaces a command; `usage` shows in the answer to a bad call and in "help".
    void Add(std::string name, std::string usage, Handler handler);
    // The command's answer, or why the line ran nothing.
    std::string Execute(std::string_view line) const;
    // One "name usage" line per command, sorted.
    std::string Help() const;

    // Argument readers for handlers: the value, or CommandError naming what was wanted.
    static int Int(const std::vector<std::string>& args, size_t index, std::string_view what);
    static float Float(const std::vector<std::string>& args, size_t index, std::string_view what);

private:
    struct Command {
        std::string usage;
        Handler handler;
    };
    std::map<std::string, Command> commands_;
};

}  // namespace Quarlow::Projects::Ironhowl::DevTools
