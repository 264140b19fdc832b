/*
 * Checks that a match can start, stores the choice of car, arena and mode, and requests the game
 * scene. Failures come back as text for the caller to report.
 */
#include "game/match/MatchStart.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Scene.h"
#include "game/boot/Initializer.h"
#include "game/boot/LOADING.h"
#include "game/content/AssetBundlesMono.h"
#include "game/match/Game.h"
#include "game/match/MatchContent.h"
#include "game/menu/PrefKeys.h"
#include "game/menu/Saves.h"

namespace Quarlow::Projects::Ironhowl::Match::MatchStart {

bool Ready() {
    const std::string& scene = Engine::SceneManager::GetActiveScene().name();
    // The scene name alone is not enough: both singletons must exist and the loading screen must
    // be closed.
    return LOADING::main() && Utils::AssetBundlesMono::main() && (scene == "Menu" || scene == "Game") && !LOADING::IsOpen();
}

std::string WithoutMenu(int carId, int arenaId) {
    if (!Ready()) return "the game has not finished starting";
    const auto car = MatchContent::Car(carId);
    if (!car) return "no car with id " + std::to_string(carId) + " in the catalog";
    const auto arena = MatchContent::Arena(arenaId);
    if (!arena) return "no arena with id " + std::to_string(arenaId) + " in the catalog";
    // Nothing is stored until both ids are found, so a refused start leaves the saved choices
    // untouched. LoadGame comes last, once the car, arena and mode are in place.
    Engine::Prefs::SetInt(PrefKeys::GameCar, carId);
    Saves::SelectedArenaID().Set(arenaId);
    Game::Mode(GameMode::CLASSIC_OFFLAIN);
    Engine::Debug::Log("Match without the menu: " + car->name + " in " + arena->name);
    Initializer::LoadGame();
    return {};
}

}  // namespace Quarlow::Projects::Ironhowl::Match::MatchStart
