#pragma once
// The match settings kept in the stored preferences between scenes. The menu picks a mode just
// before it loads the game scene; the mode writes its preset, and the match reads the settings.
//
//   Game::Mode(GameMode::CLASSIC_OFFLAIN);           // 6 seats, 30 s hit timer, 1 life
//   const GameSettings settings = Game::Settings();  // read fresh from the preferences
//
// A setting that was never stored reads as 0.
namespace Quarlow::Projects::Ironhowl::Match {

// Stored as an int under "mode".
enum class GameMode : int { CLASSIC_OFFLAIN = 0, CLASSIC = 1, BATTLE = 2 };
// Stored as an int under "LobbyMode".
enum class ServerMode : int { OFFLAIN = 0, RANDOM = 1, CUSTOM_CREATE = 2, CUSTOM_SEARCH = 3 };

struct GameSettings {
    int ArenaID = 0;  // nothing reads or writes it
    int MaxPlayers = 6;
    float TimerHit = 30.0f;  // seconds without damage before a car wrecks itself; 0: off
    int Lives = 1;           // 0: unlimited

    // Not a field: the stored "LobbyMode".
    ServerMode Server() const;
    void Server(ServerMode value) const;
};

class Game {
public:
    static bool IsOnline() { return false; }

    // Built fresh, then MaxPlayers, TimerHit and Lives read from the preferences.
    static GameSettings Settings();
    static void Settings(const GameSettings& settings);

    static GameMode Mode();
    // Stores the mode; for the three known modes also their server mode and settings preset.
    static void Mode(GameMode mode);

    struct Preset {
        ServerMode server;
        GameSettings settings;
    };
    // The preset of a known mode; CLASSIC_OFFLAIN's for any other value.
    static Preset PresetOf(GameMode mode);
};

}  // namespace Quarlow::Projects::Ironhowl::Match
