/*
 * Polls the current GameInit once per frame and turns what it sees into a single end report per
 * match. Install creates a host object that outlives scene changes, and Update takes each match
 * from waiting through playing to over, starting afresh when the instance changes. End closes the
 * match through over_ and then either calls onEnd or prints the table and quits.
 */
#include "game/match/DemoMatch.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/hud/UIManager.h"
#include "game/match/GameInit.h"
#include "game/match/MatchContent.h"
#include "game/match/MatchResults.h"
#include "game/match/PlayersPool.h"

namespace Quarlow::Projects::Ironhowl::Match {

namespace {

// A wreck that still has a life comes back 2 s after it wrecked: a lone car is the winner only
// once that time has passed.
constexpr double kRespawnSettleSeconds = 3.0;

std::string CarName(int vehicleId) {
    const auto vehicle = MatchContent::Car(vehicleId);
    return vehicle ? vehicle->name : "car " + std::to_string(vehicleId);
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

// The match ends on the HUD's results table, when the scene has a HUD.
bool HudShowsResults() {
    const Hud::UIManager* hud = Hud::UIManager::main();
    return !hud || hud->isFinished;
}

std::string Winner(const GameInit& game) {
    // The first target is read only with exactly one car alive; with none, the text becomes "no
    // car left".
    const Engine::GameObject* car = game.PlayersAlive() == 1 ? game.targets[0].Get() : nullptr;
    const PlayerInfo* info = car ? car->GetComponent<PlayerInfo>() : nullptr;
    if (!info) return "no car left";
    const InfoPlayer& record = *info->data.player;
    return "won by " + (record.name.empty() ? std::string("the player") : record.name) + " in the " + CarName(record.id) +
           " (seat " + std::to_string(record.networkID) + ")";
}

}  // namespace

DemoMatch* DemoMatch::Install(MatchAutostart::Choice choice) {
    // Set before the match is started, because CreatePlayer reads it while building the player's
    // car.
    GameInit::playerAutopilot = true;
    Engine::GameObject* host = Engine::GameObject::Create("DemoMatch (Singleton)");
    host->SetHidden(true);
    host->DontDestroyOnLoad();
    auto* demo = host->AddComponent<DemoMatch>();
    // The failure callback may outlive the component, so it goes through a Ref and does nothing
    // once that reads null.
    Engine::Ref<DemoMatch> weak(demo);
    MatchAutostart::Install(choice, [weak](const std::string& why) {
        if (DemoMatch* d = weak.Get()) d->End(kFailedExitCode, "the match cannot start: " + why);
    });
    return demo;
}

double DemoMatch::MatchSeconds() const { return playing_ ? Engine::Time::time() - releasedAt_ : 0.0; }

void DemoMatch::Update() {
    GameInit* game = GameInit::instance();
    if (game != match_.Get()) {  // a new match, or none
        // Must come before the resets below: playing_ and over_ still describe the match that has
        // gone.
        if (playing_ && !over_) End(kFailedExitCode, "the match scene was left before the match ended");
        match_ = game;
        playing_ = over_ = false;
        lastCarSince_ = -1.0;
    }
    if (!game || over_) return;
    if (game->IsAborted()) return End(kFailedExitCode, "the match could not be built");
    const double now = Engine::Time::time();
    if (!playing_) {
        if (!game->IsTargetsActivated()) return;
        playing_ = true;
        releasedAt_ = now;
        Engine::Debug::Log("Demo: " + std::to_string(game->numberOfPlayers) + " cars released");
        return;
    }
    if (game->PlayersAlive() > 1) {
        // A respawn that brings the count back above one clears the mark. One car left at 100 s,
        // two again at 102 s and one at 110 s means an end at 113 s at the earliest.
        lastCarSince_ = -1.0;
    } else if (lastCarSince_ < 0.0) {
        lastCarSince_ = now;
    } else if (now - lastCarSince_ >= kRespawnSettleSeconds && HudShowsResults()) {
        // The reported time leaves out the settling wait: released at 10 s with one car left from
        // 70 s gives "60.0 s".
        return End(0, "over after " + Seconds(lastCarSince_ - releasedAt_) + " of match time, " + Winner(*game));
    }
    // Also reached while the last car settles or the HUD holds back its results, so neither wait
    // can go on past the limit.
    if (now - releasedAt_ > matchTimeLimit)
        End(kFailedExitCode, "no winner after " + Seconds(matchTimeLimit) + " of match time; stopped by the demo's time limit");
}

void DemoMatch::End(int status, const std::string& why) {
    if (over_) return;
    // Set before the report goes out, so a further call for the same match, even from within
    // onEnd, is dropped.
    over_ = true;
    (status == 0 ? Engine::Debug::Log : Engine::Debug::LogError)("Demo: " + why);
    if (onEnd) return onEnd(status, why);
    PrintResults(why);
    Engine::Application::Quit(status);
}

void DemoMatch::PrintResults(const std::string& why) const {
    const GameInit* game = match_.Get();
    const PlayersPool* pool = PlayersPool::instance();
    if (!game || !pool || pool->players.empty()) return;
    const std::string table = MatchResults::Table(MatchResults::Rank(pool->players, game->playerData.player.get()), &CarName);
    std::fputs(("Demo match " + why + "\n" + table).c_str(), stdout);
    // Flushed here because End quits the application right afterwards.
    std::fflush(stdout);
}

}  // namespace Quarlow::Projects::Ironhowl::Match
