/*
 * Gives automation scripts three steps: one starts a match, one waits until it is built, and one
 * compares a number read from it with an expected value. Arguments are parsed when a step is
 * created, while the match is looked up only when the step runs, so a script can be parsed before
 * any match exists.
 */
#include "game/match/MatchSteps.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "engine/automation/AutomationRunner.h"
#include "engine/automation/Comparison.h"
#include "engine/automation/StepHelpers.h"
#include "engine/runtime/Time.h"
#include "game/match/GameInit.h"
#include "game/match/MatchStart.h"
#include "game/match/PlayersPool.h"

namespace Quarlow::Projects::Ironhowl::Match {

namespace {

using Engine::StepResult;

// The keyword is optional; without it the engine's default wait applies.
double Timeout(Engine::StepArgs& args) {
    return args.Keyword("timeout") ? args.NonNegative("a timeout in seconds") : Engine::kDefaultWaitTimeout;
}

// Waits for the boot, then makes a single attempt to start the match. It passes once the match is
// loading, not once it is built, so a script that needs the cars follows it with "wait match".
class StartMatchStep final : public Engine::Step {
public:
    StartMatchStep(int carId, int arenaId, double timeout) : carId_(carId), arenaId_(arenaId), timeout_(timeout) {}

    void Start(Engine::StepContext&) override { startedAt_ = Engine::Time::realtimeSinceStartup(); }

    StepResult Tick(Engine::StepContext&) override {
        if (!MatchStart::Ready()) {
            // With a timeout of 10 the step still runs at 9.9 s and fails at 10. A timeout of 0
            // fails on the first tick unless the boot is already done.
            if (Engine::Time::realtimeSinceStartup() - startedAt_ < timeout_) return StepResult::Running();
            return StepResult::Failed("timed out after " + Engine::FormatFloat(static_cast<float>(timeout_)) +
                                      " s: expected the menu or a match, found the game still starting");
        }
        const std::string error = MatchStart::WithoutMenu(carId_, arenaId_);
        return StepResult::Check(error.empty(), "expected a match to start, found " + error);
    }

private:
    int carId_, arenaId_;
    double timeout_;
    double startedAt_ = 0.0;
};

// A fresh GameInit has 0 seats, so the seat count keeps a scene that has only just woken from
// passing as built.
bool MatchBuilt() {
    const GameInit* game = GameInit::instance();
    const PlayersPool* pool = PlayersPool::instance();
    return game && pool && game->numberOfPlayers > 0 && pool->IsAllLoaded();
}

// Counts the live cars whose bodies are kinematic. With four targets it gives 4 while they are
// held and 0 after IsTargetsActivated(true).
int FrozenTargets(const GameInit& game) {
    return static_cast<int>(std::count_if(game.targetsRigidbody.begin(), game.targetsRigidbody.end(),
                                          [](const auto& body) { return body && body->isKinematic(); }));
}

// A name that scripts use and the function that reads its value. Every value is a double, so one
// comparison serves them all.
struct Quantity {
    std::string_view name;
    double (*read)(const GameInit& game);
};

// The array size must match the rows: an extra row does not compile, but a missing one leaves an
// entry with a null read. "player-seat" gives -1 without a player object, and "registered" gives 0
// without a pool.
const std::array<Quantity, 7> kQuantities = {{
    {"seats", [](const GameInit& g) { return double(g.numberOfPlayers); }},
    {"registered", [](const GameInit&) { return double(PlayersPool::instance() ? PlayersPool::instance()->players.size() : 0); }},
    {"alive", [](const GameInit& g) { return double(g.PlayersAlive()); }},
    {"frozen", [](const GameInit& g) { return double(FrozenTargets(g)); }},
    {"player-seat", [](const GameInit& g) { return g.playerObject ? double(g.playerData.player->networkID) : -1.0; }},
    {"lives", [](const GameInit& g) { return double(g.Lives); }},
    {"timer", [](const GameInit& g) { return double(g.TimerSec); }},
}};

std::unique_ptr<Engine::Step> ExpectMatch(Engine::StepArgs& args) {
    std::array<std::string_view, kQuantities.size()> names;
    std::transform(kQuantities.begin(), kQuantities.end(), names.begin(), [](const Quantity& q) { return q.name; });
    // Choice's result indexes kQuantities directly, which works because names was filled in the
    // same order.
    const Quantity quantity = kQuantities[args.Choice("a match quantity", names)];
    const Engine::Comparison op = Engine::ParseComparison(args, false);
    const double expected = args.Number("a number");
    // Captures by value, since the step runs after this function has returned.
    return Engine::MakeInstantStep([=](Engine::StepContext&) {
        const std::string wanted = std::string(quantity.name) + " " +
                                   Engine::DescribeExpectation(op, Engine::FormatFloat(static_cast<float>(expected)));
        const GameInit* game = GameInit::instance();
        // Without a match the step fails whatever was expected, even a count of 0.
        if (!game) return StepResult::Failed(wanted + ", found no match");
        const double found = quantity.read(*game);
        return StepResult::Check(Engine::Compare(found, op, expected),
                                 wanted + ", found " + Engine::FormatFloat(static_cast<float>(found)));
    });
}

}  // namespace

void RegisterMatchSteps() {
    using Engine::AutomationRunner;
    AutomationRunner::RegisterStep("match", [](Engine::StepArgs& args) -> std::unique_ptr<Engine::Step> {
        // The ids go into locals because the order in which call arguments are evaluated is not
        // fixed, and the script gives them in order: "match 3 5 timeout 30" means car 3, arena 5
        // and a limit of 30 seconds.
        const int carId = args.Int("a car id");
        const int arenaId = args.Int("an arena id");
        return std::make_unique<StartMatchStep>(carId, arenaId, Timeout(args));
    });
    AutomationRunner::RegisterStep("wait match", [](Engine::StepArgs& args) {
        return Engine::MakeWaitStep([](Engine::StepContext&) { return MatchBuilt(); }, Timeout(args),
                                    [](Engine::StepContext&) { return std::string("expected a built match, found none"); });
    });
    AutomationRunner::RegisterStep("expect match", [](Engine::StepArgs& args) { return ExpectMatch(args); });
}

}  // namespace Quarlow::Projects::Ironhowl::Match
