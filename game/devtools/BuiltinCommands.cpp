/*
 * Fills a command table with handlers that read their arguments, act on the game and return the
 * line to log. Bad arguments are thrown as CommandError, which ConsoleCommands::Execute turns into
 * an answer with the usage.
 */
#include "game/devtools/BuiltinCommands.h"

#include <string>

#include "engine/core/NumberFormat.h"
#include "engine/runtime/Time.h"
#include "game/boot/Initializer.h"
#include "game/config/Core.h"
#include "game/devtools/SceneLoad.h"

namespace Quarlow::Projects::Ironhowl::DevTools {

void AddBuiltinCommands(ConsoleCommands& commands) {
    // Holds the table by reference, so the table must stay at its address while this handler can
    // run.
    commands.Add("help", "", [&commands](const auto&) { return commands.Help(); });
    commands.Add("load menu", "", [](const auto&) {
        Initializer::LoadMenu();
        return std::string("loading the menu");
    });
    commands.Add("load game", "", [](const auto&) {
        Initializer::LoadGame();
        return std::string("loading the game");
    });
    commands.Add("load scene", "NAME", [](const auto& args) {
        // Extra words are refused as well as a missing name, so a scene name cannot contain a
        // space.
        if (args.size() != 1) throw CommandError("needs one scene name");
        const std::string error = LoadSceneByName(args[0]);
        return error.empty() ? "loading scene " + args[0] : error;
    });
    commands.Add("quality", "N", [](const auto& args) {
        const int level = ConsoleCommands::Int(args, 0, "a quality level");
        const Core::Classes::Project* project = Core::project();
        // Returned rather than thrown, because the argument was fine and the usage hint would not
        // help.
        if (!project) return std::string("no quality set: the game's settings are not loaded");
        project->QualitySet(level);
        // Reads the level back, so the answer shows the setting now reported and not just the
        // number typed.
        return "quality " + std::to_string(project->QualityGet());
    });
    commands.Add("time scale", "X", [](const auto& args) {
        const float scale = ConsoleCommands::Float(args, 0, "a time scale of 0 or more");
        // Float has already refused infinity and NaN, which leaves only negative values to check.
        if (scale < 0.0f) throw CommandError("needs a time scale of 0 or more");
        Engine::Time::SetTimeScale(scale);
        return "time scale " + Engine::NumberFormat::FormatInvariant(Engine::Time::timeScale());
    });
}

}  // namespace Quarlow::Projects::Ironhowl::DevTools
