/*
 * Translates match settings to stored preferences and back, and holds the fixed preset of each
 * mode. Choosing a mode writes its number, then the preset's server mode and three settings, which
 * later reads pick up; no copy is cached here.
 */
#include "game/match/Game.h"

#include "engine/prefs/Prefs.h"
#include "game/menu/PrefKeys.h"

namespace Quarlow::Projects::Ironhowl::Match {

using Engine::Prefs;

ServerMode GameSettings::Server() const { return static_cast<ServerMode>(Prefs::GetInt(PrefKeys::LobbyMode)); }
void GameSettings::Server(ServerMode value) const { Prefs::SetInt(PrefKeys::LobbyMode, static_cast<int>(value)); }

GameSettings Game::Settings() {
    GameSettings settings;
    settings.MaxPlayers = Prefs::GetInt(PrefKeys::MaxPlayers);
    settings.TimerHit = Prefs::GetFloat(PrefKeys::TimerSec);
    settings.Lives = Prefs::GetInt(PrefKeys::Lives);
    return settings;
}

void Game::Settings(const GameSettings& settings) {
    Prefs::SetInt(PrefKeys::MaxPlayers, settings.MaxPlayers);
    Prefs::SetFloat(PrefKeys::TimerSec, settings.TimerHit);
    Prefs::SetInt(PrefKeys::Lives, settings.Lives);
}

// The cast has no range check, so an unknown stored number comes back as a value outside the
// enumerators.
GameMode Game::Mode() { return static_cast<GameMode>(Prefs::GetInt(PrefKeys::Mode)); }

Game::Preset Game::PresetOf(GameMode mode) {
    auto preset = [](ServerMode server, int maxPlayers, float timerHit, int lives) {
        return Preset{server, GameSettings{.MaxPlayers = maxPlayers, .TimerHit = timerHit, .Lives = lives}};
    };
    switch (mode) {
        case GameMode::CLASSIC: return preset(ServerMode::RANDOM, 3, 30.0f, 1);
        case GameMode::BATTLE: return preset(ServerMode::RANDOM, 6, 30.0f, 3);
        // Leaves the switch for the return below, which unknown values share.
        case GameMode::CLASSIC_OFFLAIN: break;
    }
    return preset(ServerMode::OFFLAIN, 6, 30.0f, 1);
}

void Game::Mode(GameMode mode) {
    Prefs::SetInt(PrefKeys::Mode, static_cast<int>(mode));
    // Without this exit an unknown mode would overwrite the stored settings with PresetOf's
    // fallback; as it is, the earlier ones stay.
    if (mode != GameMode::CLASSIC_OFFLAIN && mode != GameMode::CLASSIC && mode != GameMode::BATTLE) return;
    const Preset preset = PresetOf(mode);
    preset.settings.Server(preset.server);
    Settings(preset.settings);
}

}  // namespace Quarlow::Projects::Ironhowl::Match
