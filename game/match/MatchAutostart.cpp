/*
 * Waits for the boot to finish, then starts exactly one match and removes itself. Install puts the
 * component on a hidden host that outlives scene loads, and Update then polls MatchStart::Ready
 * until it holds or the deadline passes. Success and failure both destroy the host, and a failure
 * is logged and passed to the callback first.
 */
#include "game/match/MatchAutostart.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/GameObject.h"
#include "game/match/MatchContent.h"
#include "game/match/MatchStart.h"

namespace Quarlow::Projects::Ironhowl::Match {

namespace {

// The boot loads the bundles on worker threads in real time, while a headless run's frames race
// ahead on the virtual clock: so the boot's limit is wall-clock time.
constexpr double kBootLimitSeconds = 120.0;

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The list must not be empty, which Update checks first.
int RandomId(const std::vector<MatchContent::CatalogItem>& items) {
    return items[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(items.size())))].id;
}

}  // namespace

MatchAutostart* MatchAutostart::Install(Choice choice, FailureAction onFailed) {
    Engine::GameObject* host = Engine::GameObject::Create("MatchAutostart (Singleton)");
    host->SetHidden(true);
    host->DontDestroyOnLoad();
    auto* autostart = host->AddComponent<MatchAutostart>();
    autostart->choice_ = choice;
    autostart->onFailed_ = std::move(onFailed);
    // The limit counts from the installation, not from the first Update.
    autostart->bootDeadline_ = WallSeconds() + kBootLimitSeconds;
    return autostart;
}

void MatchAutostart::Update() {
    if (!MatchStart::Ready()) {
        if (WallSeconds() > bootDeadline_)
            Fail("the game did not reach the menu within " + std::to_string(static_cast<int>(kBootLimitSeconds)) + " s");
        return;
    }
    const auto cars = MatchContent::Cars();
    const auto arenas = MatchContent::Arenas();
    if (cars.empty() || arenas.empty()) return Fail("the catalog has no cars or no arenas");
    const int carId = choice_.carId ? *choice_.carId : RandomId(cars);
    const int arenaId = choice_.arenaId ? *choice_.arenaId : RandomId(arenas);
    // A chosen id is not checked before this call; WithoutMenu rejects an unknown one with a
    // message, and an empty message means that the match is loading.
    if (const std::string error = MatchStart::WithoutMenu(carId, arenaId); !error.empty()) return Fail(error);
    Destroy(gameObject());
}

void MatchAutostart::Fail(const std::string& why) {
    Engine::Debug::LogError("The match cannot start: " + why);
    if (onFailed_) onFailed_(why);
    Destroy(gameObject());
}

}  // namespace Quarlow::Projects::Ironhowl::Match
