#pragma once
// The demo: a match without the menu in which the derby driver drives the player's car too. It
// plays to its end (one car left, or none, once no wreck can come back, and the HUD showing its
// results table), then prints every player's name, score and damage ranked by score, in the
// table's order, on standard output and ends the run with status 0. A match that has no winner
// after matchTimeLimit seconds of match time, or cannot be built, ends the run with status 1 and
// says why. Each new match the game loads is watched the same way, so a caller with its own
// onEnd can play one match after another.
#include <functional>
#include <string>

#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "game/match/MatchAutostart.h"

namespace Quarlow::Projects::Ironhowl::Match {

class GameInit;

class DemoMatch final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(DemoMatch)
    // status: 0 when the match ended, else kFailedExitCode; why: how it ended, one line.
    using EndAction = std::function<void(int status, const std::string& why)>;

    static constexpr int kFailedExitCode = 1;

    // Seconds of match time (from the release) after which the demo gives up.
    float matchTimeLimit = 600.0f;
    // Instead of printing the results and quitting.
    EndAction onEnd;

    static DemoMatch* Install(MatchAutostart::Choice choice);

    // Of the match being watched: game-clock seconds since its release (0 before).
    double MatchSeconds() const;

    void Update() override;

private:
    void End(int status, const std::string& why);
    void PrintResults(const std::string& why) const;

    Engine::Ref<GameInit> match_;
    bool playing_ = false;
    double releasedAt_ = 0.0;
    double lastCarSince_ = -1.0;  // game time since when at most one car is live
    bool over_ = false;
};

}  // namespace Quarlow::Projects::Ironhowl::Match
