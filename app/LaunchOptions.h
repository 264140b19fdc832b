#pragma once
// How the game was asked to start, after the command line has been checked.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace Quarlow::Projects::Ironhowl::App {

struct WindowSize {
    int width = 0;
    int height = 0;
};

// Catalog ids of a match started without the menu.
struct MatchChoice {
    int carId = 0;
    int arenaId = 0;
};

struct LaunchOptions {
    bool headless = false;
    std::filesystem::path dataDir;     // preferences, log file
    std::filesystem::path contentDir;  // bundles and built-in resources
    std::optional<std::uint32_t> seed;
    std::filesystem::path script;  // empty: no automation
    std::optional<WindowSize> window;
    std::optional<int> quality;
    bool touch = false;             // phone controls on a desktop
    std::optional<double> seconds;  // quit after this much engine-clock time
    std::optional<MatchChoice> match;  // start this match once the menu is up
    bool demo = false;                 // one match with the derby driver at every wheel, then quit
};

}  // namespace Quarlow::Projects::Ironhowl::App
