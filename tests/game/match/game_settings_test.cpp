// The match settings facade over the stored preferences: the mode presets, what a missing key
// reads as, and the server mode property.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/prefs/Prefs.h"
#include "game/match/Game.h"
#include "game/menu/PrefKeys.h"

namespace Quarlow::Projects::Ironhowl::Match {
namespace {

using Engine::Prefs;

// Checks the static Game calls and GameSettings against a preferences store that is opened empty
// for each test and deleted afterwards. Setting a known mode also writes the lobby mode and the
// three match settings, which later reads take back from the store. The tests therefore compare
// the raw keys with what the facade returns.
class GameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("IRONHOWL_TEST_TMP");
        dir_ = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
               ("game-settings-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        ASSERT_TRUE(Prefs::Open(dir_));
    }
    // GoogleTest calls this even when the assertion in SetUp fails, so the folder is removed then
    // too.
    void TearDown() override {
        Prefs::Close();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

// The lobby number is the integer form of ServerMode, as stored under LobbyMode.
struct PresetCase {
    GameMode mode;
    int lobby, maxPlayers;
    float timer;
    int lives;
};

TEST_F(GameSettingsTest, EachModeWritesItsServerModeAndPreset) {
    const PresetCase cases[] = {
        {GameMode::CLASSIC_OFFLAIN, 0, 6, 30.0f, 1},
        {GameMode::CLASSIC, 1, 3, 30.0f, 1},
        {GameMode::BATTLE, 1, 6, 30.0f, 3},
    };
    for (const PresetCase& c : cases) {
        // Each preset must write all its keys itself. Without the wipe, a missing write could pass
        // on the previous case's value, since all three share the 30 s timer.
        Prefs::DeleteAll();
        Game::Mode(c.mode);
        EXPECT_EQ(Prefs::GetInt(PrefKeys::Mode), static_cast<int>(c.mode));
        EXPECT_EQ(Prefs::GetInt(PrefKeys::LobbyMode), c.lobby);
        const GameSettings settings = Game::Settings();
        EXPECT_EQ(settings.Server(), static_cast<ServerMode>(c.lobby));
        EXPECT_EQ(settings.MaxPlayers, c.maxPlayers);
        EXPECT_FLOAT_EQ(settings.TimerHit, c.timer);
        EXPECT_EQ(settings.Lives, c.lives);
        EXPECT_EQ(Game::Mode(), c.mode);
    }
}

TEST_F(GameSettingsTest, AnUnknownModeWritesOnlyTheMode) {
    // BATTLE goes first so that there are values to lose: its 3 lives and lobby mode 1 must
    // outlast the switch to 7.
    Game::Mode(GameMode::BATTLE);
    Game::Mode(static_cast<GameMode>(7));
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Mode), 7);
    EXPECT_EQ(Game::Settings().Lives, 3);  // BATTLE's preset stays
    EXPECT_EQ(Prefs::GetInt(PrefKeys::LobbyMode), 1);
}

TEST_F(GameSettingsTest, KeysNeverWrittenReadAsZeroNotAsTheDefaults) {
    const GameSettings settings = Game::Settings();
    EXPECT_EQ(settings.MaxPlayers, 0);
    EXPECT_EQ(settings.TimerHit, 0.0f);
    EXPECT_EQ(settings.Lives, 0);
    EXPECT_EQ(settings.Server(), ServerMode::OFFLAIN);
    EXPECT_FALSE(Game::IsOnline());
}

TEST_F(GameSettingsTest, SettingsAndServerRoundTrip) {
    // None of these values appears in a preset, so they can only come from this call.
    Game::Settings({.MaxPlayers = 4, .TimerHit = 12.5f, .Lives = 2});
    // The setter is called on a temporary, so its value can reach the later read only through the
    // store.
    GameSettings{}.Server(ServerMode::CUSTOM_SEARCH);
    const GameSettings settings = Game::Settings();
    EXPECT_EQ(settings.MaxPlayers, 4);
    EXPECT_FLOAT_EQ(settings.TimerHit, 12.5f);
    EXPECT_EQ(settings.Lives, 2);
    EXPECT_EQ(settings.Server(), ServerMode::CUSTOM_SEARCH);
    EXPECT_FALSE(Prefs::HasKey(PrefKeys::Mode));
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Match
