// Wreck and respawn with the real match set-up and the real car templates: a wrecked car comes
// back 2 s later at its own seat with the same record (name, scores, damage, lives), losing a
// life when lives are limited, until its last life leaves it a wreck for good.
#include "engine/runtime/World.h"
#include "game/match/GameInit.h"
#include "game/match/PlayersPool.h"
#include "tests/game/vehicle/TemplateFixture.h"

namespace Quarlow::Projects::Ironhowl::Vehicle::Testing {
namespace {

using Engine::Vector3;

constexpr int kSeats = 3;

class CombatRespawnTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        ASSERT_TRUE(Quarlow::Utils::AssetBundles::LoadBundle("extentions"));
        // The baked "Game" scene would build a whole match of its own.
        Quarlow::Utils::AssetBundles::UnloadBundle("scenes", false);
        Engine::SceneManager::RegisterScene("Game", [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene("Game");
        Frames(1);
        AddSkidmarks();
        Engine::Testing::Ground();
        Engine::GameObject* match = Engine::GameObject::Create("Match");
        game_ = match->AddComponent<Match::GameInit>();
        game_->SetEnabled(false);  // the seats are spawned by hand below, not from the stored settings
        pool_ = match->AddComponent<Match::PlayersPool>();
        for (int seat = 0; seat < kSeats; ++seat) {
            Engine::GameObject* start = Engine::GameObject::Create("pos" + std::to_string(seat));
            start->transform()->SetPosition({(seat - 1) * 80.0f, 0.5f, 0});  // too far apart to meet in 2 s
            game_->startPositions.emplace_back(start);
        }
    }
    void TearDown() override {
        TemplateTest::TearDown();
        Quarlow::Utils::AssetBundles::UnloadBundle("extentions", false);
    }

    void StartMatch(int lives) {
        game_->Lives = lives;
        game_->numberOfPlayers = kSeats;
        for (int seat = 0; seat < kSeats; ++seat) game_->CreateBot(0, seat, false, {});
        game_->RefreshTargets();
        for (const auto& car : game_->targetsCarController) Park(*car);
        game_->IsTargetsActivated(true);
        Frames(1);
    }

    // No derby driver: only the test's hits change the records.
    static void Park(VeltraCarControllerV2& car) { car.DerbyMode = false; }

    // The live car of a seat, or null.
    VeltraCarControllerV2* CarAt(int seat) const {
        for (const auto& car : game_->targetsCarController)
            if (car && car->playerData.player == pool_->players.at(static_cast<size_t>(seat)).player) return car.Get();
        return nullptr;
    }

    Match::GameInit* game_ = nullptr;
    Match::PlayersPool* pool_ = nullptr;
};

TEST_F(CombatRespawnTest, AWreckedCarComesBackAtItsSeatWithItsRecordUntilItsLastLife) {
    struct Case {
        int lives;
        std::vector<int> livesAfterEachRespawn;  // then the next wreck is final; none when unlimited
        bool finalWreck;
    };
    for (const Case& c : {Case{3, {2, 1}, true}, Case{0, {0, 0, 0}, false}}) {
        SCOPED_TRACE(c.lives);
        StartMatch(c.lives);
        const std::shared_ptr<InfoPlayer> record = pool_->players.at(1).player;
        record->scores = 77;
        const Vector3 seat = game_->startPositions[1]->transform()->position();
        int damage = 0;
        for (int expectedLives : c.livesAfterEachRespawn) {
            const Engine::Ref<VeltraCarControllerV2> car = CarAt(1);
            ASSERT_TRUE(car);
            const float full = car->Health;
            car->Damage(100000);
            damage += 100000;
            EXPECT_EQ(game_->PlayersAlive(), kSeats - 1) << "the wreck leaves the live cars at once";
            Seconds(1.9);
            EXPECT_FALSE(CarAt(1)) << "the respawn waits 2 s";
            Seconds(0.2);
            VeltraCarControllerV2* fresh = CarAt(1);
            ASSERT_TRUE(fresh) << "back after 2 s";
            Park(*fresh);
            EXPECT_FALSE(car) << "the wreck is gone";
            EXPECT_EQ(fresh->playerData.player, record) << "the very same record";
            EXPECT_EQ(record->name, "BOT");
            EXPECT_EQ(record->scores, 77);
            EXPECT_EQ(record->damage, damage);
            EXPECT_EQ(record->Lives, expectedLives);
            EXPECT_FLOAT_EQ(fresh->Health, full) << "a fresh car";
            EXPECT_LT(Vector3::Distance(fresh->transform()->position(), seat), 1.5f) << "at its own seat";
            EXPECT_EQ(game_->PlayersAlive(), kSeats);
        }
        if (c.finalWreck) {
            const Engine::Ref<VeltraCarControllerV2> last = CarAt(1);
            ASSERT_TRUE(last);
            last->Damage(100000);
            Seconds(3.0);
            EXPECT_TRUE(last) << "the last wreck stays";
            EXPECT_FALSE(CarAt(1));
            EXPECT_EQ(record->Lives, 1);
            EXPECT_EQ(game_->PlayersAlive(), kSeats - 1);
        }
        for (VeltraCarControllerV2* car : Engine::World::Get().FindObjectsOfType<VeltraCarControllerV2>()) Engine::Object::Destroy(car->gameObject());
        game_->targets.clear();
        pool_->players.clear();
        Frames(1);
    }
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Vehicle::Testing
