/*
 * Adds two checks to the automation runner: one compares a driver input of the player's car with a
 * number, the other asks whether the bots have scored. Arguments are parsed once, when a step is
 * built. The match, pool and car are looked up when the step runs, so a script can be read before
 * a match exists. A missing match or car gives a failed step with a message.
 */
#include "game/vehicle/DriverSteps.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/automation/AutomationRunner.h"
#include "engine/automation/Comparison.h"
#include "engine/automation/StepHelpers.h"
#include "game/match/GameInit.h"
#include "game/match/PlayersPool.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

namespace {

using Engine::StepResult;

// Inputs are sums and products of float steps: equal within this.
constexpr double kTolerance = 1e-4;

// One readable value: the word used in scripts and a function that reads it from a car as a
// double, with flags read as 0 or 1.
struct Quantity {
    std::string_view name;
    double (*read)(const VeltraCarControllerV2& car);
};

const std::array<Quantity, 6> kQuantities = {{
    {"motor", [](const VeltraCarControllerV2& car) { return double(car.motorInput); }},
    {"steer", [](const VeltraCarControllerV2& car) { return double(car.steerInput); }},
    {"wheel",
     [](const VeltraCarControllerV2& car) {
         // Without a front left collider the angle reads as 0, so a check for 0 passes on such a
         // car too.
         return car.FrontLeftWheelCollider ? double(car.FrontLeftWheelCollider->steerAngle) : 0.0;
     }},
    {"boost", [](const VeltraCarControllerV2& car) { return double(car.boostInput); }},
    {"handbrake", [](const VeltraCarControllerV2& car) { return car.mobileHandbrake ? 1.0 : 0.0; }},
    {"phone", [](const VeltraCarControllerV2& car) { return car.mobileController && !car.DerbyMode ? 1.0 : 0.0; }},
}};

std::unique_ptr<Engine::Step> ExpectDriver(Engine::StepArgs& args) {
    std::array<std::string_view, kQuantities.size()> names;
    // The names keep the table's order because Choice returns a position that is then used to
    // index kQuantities.
    std::transform(kQuantities.begin(), kQuantities.end(), names.begin(), [](const Quantity& q) { return q.name; });
    const Quantity quantity = kQuantities[args.Choice("a driver quantity", names)];
    const Engine::Comparison op = Engine::ParseComparison(args, false);
    const double expected = args.Number("a number");
    // Captures by copy, since the step runs after this function has returned. The copied name is a
    // view of a string literal and so stays valid.
    return Engine::MakeInstantStep([=](Engine::StepContext&) {
        const std::string wanted = std::string(quantity.name) + " " +
                                   Engine::DescribeExpectation(op, Engine::FormatFloat(static_cast<float>(expected)));
        const Match::GameInit* game = Match::GameInit::instance();
        const VeltraCarControllerV2* car = game ? game->playerController.Get() : nullptr;
        if (!car) return StepResult::Failed(wanted + ", found no player's car");
        const double found = quantity.read(*car);
        return StepResult::Check(Engine::Compare(found, op, expected, kTolerance),
                                 wanted + ", found " + Engine::FormatFloat(static_cast<float>(found)));
    });
}

// The seats whose computer driver has not scored yet, as "2, 4".
std::string BotsWithoutAHit(const Match::GameInit& game, const Match::PlayersPool& pool) {
    std::string seats;
    for (const PlayerData& data : pool.players) {
        // Leaves out the match player's own record and everyone with a score above 0. With the
        // player in seat 1 and scores of 0, 3 and 0 in seats 2, 3 and 5, the result is "2, 5".
        if (data.player == game.playerData.player || data.player->scores > 0) continue;
        if (!seats.empty()) seats += ", ";
        seats += std::to_string(data.player->networkID);
    }
    return seats;
}

}  // namespace

void RegisterDriverSteps() {
    using Engine::AutomationRunner;
    AutomationRunner::RegisterStep("expect driver", [](Engine::StepArgs& args) { return ExpectDriver(args); });
    AutomationRunner::RegisterStep("expect bots rammed", [](Engine::StepArgs&) {
        return Engine::MakeInstantStep([](Engine::StepContext&) {
            const std::string wanted = "expected every bot to have rammed a car";
            const Match::GameInit* game = Match::GameInit::instance();
            const Match::PlayersPool* pool = Match::PlayersPool::instance();
            // An empty pool has to fail here, because it would give an empty list of idle bots and
            // pass below.
            if (!game || !pool || pool->players.empty()) return StepResult::Failed(wanted + ", found no match");
            const std::string idle = BotsWithoutAHit(*game, *pool);
            return StepResult::Check(idle.empty(), wanted + ", found none by the bots of seats " + idle);
        });
    });
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
