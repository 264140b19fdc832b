// The match set-up in the real game, headless: seats, records and registry, the freeze until the
// countdown releases the cars, the respawn, the sky, and what happens with broken input.
#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "game/content/AssetBundles.h"
#include "game/content/BundleTable.h"
#include "game/menu/PrefKeys.h"
#include "game/vehicle/VeltraCarControllerV2.h"
#include "tests/game/match/MatchFixture.h"

namespace Quarlow::Projects::Ironhowl::Match::Testing {
namespace {

using Engine::GameObject;
using Vehicle::VeltraCarControllerV2;

// Starts matches through the fixture and checks the lists of cars, bodies and controllers in
// GameInit against the players' records. A test reads the running match through TheMatch and
// Records, then acts on it and steps on with Frames or Until. A respawn takes a fixed order of
// calls: tag the car Destroyed, call RefreshTargets, then RestartBot or RestartPlayer with the
// record the wreck carried. The last test loads the game scene without StartMatch, since it stores
// a broken choice first and expects the match to abort and go back to the menu.
constexpr int kPickup = 3;
constexpr int kDustBowl = 0, kJunkyard = 1, kParkingLot = 2, kHarbour = 3, kSnowField = 5;

// Looks a car up by the networkID in its record, not by its index, because the place of a car in
// the list need not survive a respawn. Empty entries are skipped. The first hit is returned, so a
// second car at the same seat would go unnoticed here; a test that cares has to count.
GameObject* CarAtSeat(int seat) {
    for (const auto& target : TheMatch().targets)
        if (target && target->GetComponent<PlayerInfo>()->data.player->networkID == seat) return target.Get();
    return nullptr;
}

// A body that is gone counts as not frozen, so the expected number also proves that this many
// bodies exist.
int Frozen() {
    const auto& bodies = TheMatch().targetsRigidbody;
    return static_cast<int>(std::count_if(bodies.begin(), bodies.end(), [](const auto& b) { return b && b->isKinematic(); }));
}

TEST_F(MatchTest, SixSeatsBotsFirstThePlayerLastOneRecordEach) {
    Engine::Prefs::SetString(PrefKeys::Nickname, "Ana");
    ASSERT_TRUE(StartMatch(kPickup, kDustBowl));
    GameInit& game = TheMatch();
    ASSERT_FALSE(game.IsAborted());
    EXPECT_EQ(game.numberOfPlayers, 6);
    EXPECT_EQ(game.Lives, 1);
    EXPECT_FLOAT_EQ(game.TimerSec, 30.0f);
    ASSERT_EQ(Records().size(), 6u);
    ASSERT_EQ(game.targets.size(), 6u);
    ASSERT_EQ(game.targetsRigidbody.size(), 6u);
    ASSERT_EQ(game.targetsCarController.size(), 6u);
    std::set<int> botCars;
    for (int seat = 0; seat < 6; ++seat) {
        const InfoPlayer& record = *Records()[static_cast<size_t>(seat)].player;
        EXPECT_EQ(record.networkID, seat);
        EXPECT_EQ(record.listID(), seat);
        EXPECT_EQ(record.Lives, 1);
        EXPECT_TRUE(record.IsLoaded);
        EXPECT_EQ(record.name, seat < 5 ? "BOT" : "Ana");
        if (seat < 5) botCars.insert(record.id);
        GameObject* car = game.targets[static_cast<size_t>(seat)].Get();
        ASSERT_TRUE(car);
        EXPECT_TRUE(car->CompareTag("Player"));
        // Pointers are compared here, not contents: the car, its controller and the registry must
        // hold the same record, so that a score written through one of them is seen through the
        // others.
        EXPECT_EQ(car->GetComponent<PlayerInfo>()->data.player, Records()[static_cast<size_t>(seat)].player);
        EXPECT_EQ(game.targetsCarController[static_cast<size_t>(seat)]->playerData.player, Records()[static_cast<size_t>(seat)].player);
        EXPECT_EQ(game.targetsRigidbody[static_cast<size_t>(seat)]->gameObject(), car);
    }
    // A set drops duplicates, so one car drawn twice for the bots would leave 4 entries.
    EXPECT_EQ(botCars.size(), 5u) << "13 catalog cars: no bot car repeats";
    EXPECT_EQ(game.playerObject.Get(), game.targets[5].Get());
    EXPECT_EQ(game.playerData.player, Records()[5].player);
    EXPECT_EQ(game.playerData.player->id, kPickup);
    EXPECT_FALSE(game.playerController->DerbyMode);
    EXPECT_TRUE(game.playerController->enableBar);
    EXPECT_TRUE(game.playerController->HealthBar) << "the HUD's health bar";
    EXPECT_FALSE(game.playerController->isArrows);
    EXPECT_TRUE(game.targetsCarController[0]->isArrows);
    EXPECT_FALSE(game.targetsCarController[0]->isNames);
}

// Four start positions limit the first match to 4 seats; with eight of them the limit of 6 players
// decides. The player takes the last seat in use, so networkID 3 in the first case and 5 in the
// second.
TEST_F(MatchTest, SeatsAreTheSmallerOfStartPositionsAndMaxPlayers) {
    UseArenas({{"dust bowl", ArenaJson("Dust Bowl", 4)}, {"junkyard", ArenaJson("Junkyard", 8)}});
    struct Case {
        int arena, seats;
    };
    for (const Case c : {Case{kDustBowl, 4}, Case{kJunkyard, 6}}) {
        SCOPED_TRACE(c.arena);
        ASSERT_TRUE(StartMatch(kPickup, c.arena));
        GameInit& game = TheMatch();
        ASSERT_FALSE(game.IsAborted());
        EXPECT_EQ(game.numberOfPlayers, c.seats);
        EXPECT_EQ(game.PlayersAlive(), c.seats);
        EXPECT_EQ(game.playerData.player->networkID, c.seats - 1);
        for (int seat = 0; seat < c.seats; ++seat) {
            const Engine::Vector3 start = game.startPositions[static_cast<size_t>(seat)]->transform()->position();
            EXPECT_LT((CarAtSeat(seat)->transform()->position() - start).magnitude(), 1.0f) << "seat " << seat;
        }
        // With eight start positions and six seats, positions 6 and 7 must have no car within 5
        // units. With four positions the loop has no rounds.
        for (size_t unused = static_cast<size_t>(c.seats); unused < game.startPositions.size(); ++unused)
            for (const auto& target : game.targets)
                EXPECT_GT((target->transform()->position() - game.startPositions[unused]->transform()->position()).magnitude(), 5.0f);
        ASSERT_TRUE(LeaveMatch());
    }
}

TEST_F(MatchTest, AMissingPlayerCountFallsBackToTheOfflinePreset) {
    // The 4 stored lives must not come through: once the player count is missing, the whole preset
    // applies (6 seats, 1 life, 30 seconds), not just the missing value.
    ASSERT_TRUE(StartMatch(kPickup, kDustBowl, [] {
        Engine::Prefs::DeleteKey(PrefKeys::MaxPlayers);
        Engine::Prefs::SetInt(PrefKeys::Lives, 4);
    }));
    EXPECT_EQ(TheMatch().numberOfPlayers, 6);
    EXPECT_EQ(TheMatch().Lives, 1);
    EXPECT_FLOAT_EQ(TheMatch().TimerSec, 30.0f);
}

TEST_F(MatchTest, EveryCarStaysFrozenUntilTheCountdownReleasesIt) {
    AddHud();
    ASSERT_TRUE(StartMatch(kPickup, kDustBowl));
    EXPECT_FALSE(TheMatch().IsTargetsActivated());
    EXPECT_EQ(Frozen(), 6);
    ASSERT_TRUE(Until([] { return TheMatch().IsTargetsActivated(); }));
    EXPECT_EQ(Frozen(), 0);
}

TEST_F(MatchTest, ARespawnedCarKeepsTheRecordAndIsNeverFrozen) {
    AddHud();
    ASSERT_TRUE(StartMatch(kPickup, kDustBowl));
    GameInit& game = TheMatch();
    ASSERT_EQ(Frozen(), 6);
    for (const int seat : {2, 5}) {  // a bot, then the player
        SCOPED_TRACE(seat);
        GameObject* wreck = CarAtSeat(seat);
        ASSERT_TRUE(wreck);
        // The copy still points to the wreck's own record, so the scores, damage and lives written
        // through it below reach the registry too.
        PlayerData data = wreck->GetComponent<PlayerInfo>()->data;
        // This one is a copy of the record itself, taken before the changes, so it keeps the old
        // values to compare with.
        const InfoPlayer before = *data.player;
        data.player->scores = 250;
        data.player->damage = 990;
        data.player->Lives = 2;
        // The tag and the refresh come before the restart, so that the match has already seen the
        // car as wrecked when its replacement is made.
        wreck->SetTag("Destroyed");
        game.RefreshTargets();
        if (seat == 5)
            game.RestartPlayer(wreck->transform(), data.player->listID(), data);
        else
            game.RestartBot(wreck->transform(), data.player->listID(), data);
        Frames(1);
        GameObject* fresh = CarAtSeat(seat);
        ASSERT_TRUE(fresh);
        EXPECT_NE(fresh, wreck);
        EXPECT_EQ(fresh->GetComponent<PlayerInfo>()->data.player, data.player);
        EXPECT_EQ(Records()[static_cast<size_t>(seat)].player, data.player);
        EXPECT_EQ(data.player->networkID, before.networkID);
        EXPECT_EQ(data.player->name, before.name);
        EXPECT_EQ(data.player->id, before.id);
        EXPECT_EQ(data.player->scores, 250);
        EXPECT_EQ(data.player->damage, 990);
        EXPECT_EQ(data.player->Lives, 2);
        EXPECT_EQ(Records().size(), 6u);
        EXPECT_FALSE(fresh->GetComponent<Engine::Rigidbody>()->isKinematic()) << "respawned during the countdown";
        EXPECT_EQ(game.PlayersAlive(), 6);
        const auto& targets = game.targets;
        EXPECT_TRUE(std::none_of(targets.begin(), targets.end(), [&](const auto& t) { return t.Get() == wreck; }));
        // The match keeps a separate reference to the player's car and record. Both must move on
        // to the new car, or they would go on naming the wreck.
        if (seat == 5) {
            EXPECT_EQ(game.playerObject.Get(), fresh);
            EXPECT_EQ(game.playerData.player, data.player);
        }
    }
    // Six cars were frozen at the start and two have been replaced by cars that can move, which
    // leaves 6 - 2 = 4.
    EXPECT_EQ(Frozen(), 4);
}

TEST_F(MatchTest, ARespawnAfterTheCountdownReleasedTheBundlesStillFindsItsCar) {
    AddHud();
    ASSERT_TRUE(StartMatch(kPickup, kDustBowl));
    ASSERT_TRUE(Until([] { return TheMatch().IsTargetsActivated(); }));  // the countdown's first step released them
    // This is the condition under test: without it the respawn could simply take its car from the
    // bundle that is still loaded.
    ASSERT_FALSE(Utils::BundleTables::Loaded(Utils::AssetBundles::bundles(), "cars"));
    GameObject* wreck = CarAtSeat(1);
    const PlayerData data = wreck->GetComponent<PlayerInfo>()->data;
    wreck->SetTag("Destroyed");
    TheMatch().RefreshTargets();
    TheMatch().RestartBot(wreck->transform(), 1, data);
    Frames(1);
    ASSERT_TRUE(CarAtSeat(1));
    EXPECT_NE(CarAtSeat(1), wreck);
    EXPECT_FALSE(TheMatch().IsAborted());
}

TEST_F(MatchTest, ArenaFiveSwitchesTheSkyOthersKeepTheScenes) {
    for (const int arena : {kSnowField, kParkingLot}) {
        SCOPED_TRACE(arena);
        ASSERT_TRUE(StartMatch(kPickup, arena));
        const Engine::Color sky = Engine::RenderSettings::Active().sky.zenithColor;
        const Engine::Color snow = TheMatch().skyboxes.at(0).zenithColor;
        // One comparison covers both directions: the colours must be equal in the snow field and
        // differ in the parking lot. It needs a scene sky whose zenith colour is not the one of
        // skyboxes[0].
        EXPECT_EQ(sky == snow, arena == kSnowField);
        ASSERT_TRUE(LeaveMatch());
    }
}

TEST_F(MatchTest, ARandomTargetIsNeverTheExcludedCar) {
    ASSERT_TRUE(StartMatch(kPickup, kDustBowl));
    GameInit& game = TheMatch();
    for (const auto& excluded : game.targets) {
        std::set<GameObject*> drawn;
        // Five cars may be drawn. With an even choice, the chance that 300 draws miss a given one
        // is 0.8 to the power of 300, about 1 in 10^29, so the count of 5 below does not fail by
        // bad luck.
        for (int i = 0; i < 300; ++i) {
            GameObject* target = game.GetRandomTarget(excluded.Get());
            ASSERT_TRUE(target);
            EXPECT_NE(target, excluded.Get());
            drawn.insert(target);
        }
        EXPECT_EQ(drawn.size(), 5u);
    }
}

TEST_F(MatchTest, CarsWreckedReplacedOrDestroyedInOneFrameBreakNothing) {
    ASSERT_TRUE(StartMatch(kPickup, kDustBowl));
    GameInit& game = TheMatch();
    GameObject* gone = CarAtSeat(0);
    GameObject* wreck = CarAtSeat(1);
    const PlayerData data = wreck->GetComponent<PlayerInfo>()->data;
    Engine::Object::Destroy(gone);
    wreck->SetTag("Destroyed");
    game.RefreshTargets();
    game.RestartBot(wreck->transform(), 1, data);
    game.RestartBot(wreck->transform(), 1, data);  // the same wreck again in the same frame
    // The destroyed car must be out of the draw at once, before the next refresh and before a
    // frame has run.
    EXPECT_NE(game.GetRandomTarget(gone), gone);
    game.RefreshTargets();
    Frames(2);
    game.RefreshTargets();
    // Of six cars, seat 0 is destroyed for good and seat 1 is replaced, so five are left.
    EXPECT_EQ(game.PlayersAlive(), 5);
    // Counted over the whole list, because the second RestartBot call would show up as 2 here,
    // while CarAtSeat would stop at the first car.
    int atSeatOne = 0;
    for (const auto& target : game.targets) atSeatOne += target->GetComponent<PlayerInfo>()->data.player->networkID == 1;
    EXPECT_EQ(atSeatOne, 1);
    // The three lists run in parallel: one index names the same car in each, so a car that leaves
    // one must leave the others.
    EXPECT_EQ(game.targets.size(), game.targetsRigidbody.size());
    EXPECT_EQ(game.targets.size(), game.targetsCarController.size());
    for (const auto& target : game.targets) EXPECT_NE(game.GetRandomTarget(target.Get()), target.Get());
}

TEST_F(MatchTest, ContentThatCannotBeLoadedReturnsToTheMenuWithAMessage) {
    // Each arena but the dust bowl is broken in one way, and the parking lot is left out
    // altogether. The case with car 99 uses the good dust bowl, so its message can come from the
    // car alone.
    UseArenas({{"dust bowl", ArenaJson("Dust Bowl", 6)}, {"junkyard", ArenaJson("Junkyard", 6, false)}, {"harbour", ArenaJson("Harbour", 0)}});
    struct Case {
        int car, arena;
        const char* message;
    } cases[] = {
        {99, kDustBowl, "The car 99 is not in the list of cars."},
        {kPickup, kJunkyard, "The arena Junkyard could not be loaded."},
        {kPickup, kParkingLot, "The arena Parking Lot could not be loaded."},  // no template at all
        {kPickup, kHarbour, "The arena has no start positions."},
    };
    Projects::Ironhowl::App::LoadFirstScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each round begins in the menu, where the round before it ended. The choice is stored
        // only after the menu is up and the content is ready.
        ASSERT_TRUE(Until([] { return MatchStart::Ready() && ActiveScene() == "Menu"; }));
        Engine::Prefs::SetInt(PrefKeys::GameCar, c.car);  // the menu stores what it offers; this is not offered
        Saves::SelectedArenaID().Set(c.arena);
        Game::Mode(GameMode::CLASSIC_OFFLAIN);
        Initializer::LoadGame();
        // Built is awaited for a broken match as well, so that IsAborted is read after the set-up
        // has run.
        ASSERT_TRUE(Until([] { return ActiveScene() == "Game" && Built(); }));
        EXPECT_TRUE(TheMatch().IsAborted());
        EXPECT_TRUE(Until([] { return LOADING::main()->txtMessage->text.find("Back to the menu") != std::string::npos; }));
        EXPECT_THAT(LOADING::main()->txtMessage->text, ::testing::HasSubstr(c.message));
        ASSERT_TRUE(Until([] { return ActiveScene() == "Menu"; }));
        // The text must be empty again in the menu, otherwise the next round could find the old
        // message and pass on it.
        EXPECT_EQ(LOADING::main()->txtMessage->text, "");
    }
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Match::Testing
