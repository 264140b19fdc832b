// Combat on the real controller: each car of a contact deals damage from its own speed and mass
// and earns that many points, a kill earns the victim's bonus, wrecks are final, and a car that
// touches nobody for the hit timer wrecks itself.
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Scrollbar.h"
#include "game/cameras/VeltraCarCamera.h"
#include "tests/game/vehicle/CombatFixture.h"

namespace Quarlow::Projects::Ironhowl::Vehicle::Testing {
namespace {

using Engine::Vector3;

TEST_F(CombatTest, EachCarOfAContactDealsDamageFromItsOwnSpeedAndMass) {
    VeltraCarControllerV2* rammer = AddCar(1500.0f, {0, 0.3f, 0});
    VeltraCarControllerV2* other = AddCar(1200.0f, {0, 0.3f, 6});
    StartMatch();
    ASSERT_FLOAT_EQ(rammer->Health, 1500.0f) << "health is ExtraHealth + mass";

    // Damage works out as mass times speed over 1000, with each car's own values: 1500 * 60 / 1000
    // = 90 for the rammer, 1200 * 20 / 1000 = 24 for the other. The striker's scores and the
    // victim's damage grow by the same number.
    Contact(*rammer, 60.0f, *other, 20.0f);
    EXPECT_EQ(Record(*rammer).scores, 90) << "1500 kg at speed 60";
    EXPECT_EQ(Record(*other).damage, 90);
    EXPECT_FLOAT_EQ(other->Health, 1200.0f - 90.0f);
    EXPECT_EQ(Record(*other).scores, 24) << "1200 kg at speed 20 hits back";
    EXPECT_EQ(Record(*rammer).damage, 24);
    EXPECT_FLOAT_EQ(rammer->Health, 1500.0f - 24.0f);
}

TEST_F(CombatTest, AParkedCarDealsNothingButTheContactStillResetsTheRammersTimer) {
    VeltraCarControllerV2* rammer = AddCar(1500.0f, {0, 0.3f, 0});
    VeltraCarControllerV2* parked = AddCar(1500.0f, {0, 0.3f, 6});
    StartMatch();
    // Starts the timer away from zero, so that the zero read after the contact can come from
    // nothing but a reset.
    rammer->carTimeTimer = 12.0f;

    Contact(*rammer, 60.0f, *parked, 0.0f);
    EXPECT_EQ(Record(*parked).scores, 0);
    EXPECT_EQ(Record(*rammer).damage, 0);
    EXPECT_FLOAT_EQ(rammer->Health, 1500.0f);
    EXPECT_FLOAT_EQ(rammer->carTimeTimer, 0.0f);
    EXPECT_EQ(Record(*rammer).scores, 90);
}

// The two cases sit on either side of a strict comparison. 100 damage against 100 health wrecks
// the victim but pays 100 points alone; 101 damage pays 101 + 500 = 601. Health stops at zero
// instead of going to -1.
TEST_F(CombatTest, TheDestructionBonusNeedsMoreDamageThanTheVictimHasHealth) {
    struct Case {
        float speed;  // a 1000 kg car deals as much damage as its speed
        int scores;
    };
    for (const Case& c : {Case{100.0f, 100}, Case{101.0f, 101 + 500}}) {
        SCOPED_TRACE(c.speed);
        VeltraCarControllerV2* rammer = AddCar(1000.0f, {0, 0.3f, cars_.size() * 6.0f});
        VeltraCarControllerV2* victim = AddCar(1000.0f, {4, 0.3f, cars_.size() * 6.0f});
        victim->destructionMoney = 500;
        // A different bonus on the rammer shows whose is paid: if the killer's own were used, the
        // second case would score 108 instead of 601.
        rammer->destructionMoney = 7;
        StartMatch();
        victim->Health = 100.0f;

        Contact(*rammer, c.speed, *victim, 0.0f);
        EXPECT_EQ(Record(*rammer).scores, c.scores);
        EXPECT_TRUE(IsWreck(*victim));
        EXPECT_FLOAT_EQ(victim->Health, 0.0f);
        EXPECT_FALSE(victim->canControl);
        // The cars of this case are not destroyed, so the live list is emptied to keep them out of
        // the next case's match. The z offset taken from cars_.size() keeps the new pair clear of
        // them.
        game_->targets.clear();
    }
}

TEST_F(CombatTest, AWreckIsNeitherDamagedNorCreditedAgain) {
    VeltraCarControllerV2* a = AddCar(1000.0f, {0, 0.3f, 0});
    VeltraCarControllerV2* wreck = AddCar(1000.0f, {0, 0.3f, 6});
    // A third car leaves two alive after the wreck, so the match still has opponents while the
    // wreck is hit again.
    AddCar(1000.0f, {0, 0.3f, 12});
    StartMatch();
    wreck->Health = 10.0f;
    Contact(*a, 50.0f, *wreck, 0.0f);
    ASSERT_TRUE(IsWreck(*wreck));
    EXPECT_EQ(game_->PlayersAlive(), 2) << "the wreck left the live cars at once";
    // These are copies, not references: they hold the records as they stood right after the kill,
    // and the later calls cannot change them.
    const InfoPlayer before = Record(*wreck), striker = Record(*a);

    // Between two live cars this contact would deal 1000 * 50 / 1000 = 50 each way. The direct
    // calls below then try the same wreck without going through a contact.
    Contact(*a, 50.0f, *wreck, 50.0f);
    wreck->Damage(30);
    wreck->CarDestroy();
    EXPECT_EQ(Record(*wreck).damage, before.damage);
    EXPECT_EQ(Record(*wreck).scores, before.scores) << "a wreck deals nothing";
    EXPECT_EQ(Record(*a).scores, striker.scores) << "nor is its rammer credited";
    EXPECT_EQ(Record(*a).damage, striker.damage);
    EXPECT_EQ(Record(*wreck).Lives, 1);
}

TEST_F(CombatTest, ContactsWithSceneryOrUnlistedCarsChangeNothing) {
    VeltraCarControllerV2* a = AddCar(1000.0f, {0, 0.3f, 0});
    VeltraCarControllerV2* b = AddCar(1000.0f, {0, 0.3f, 6});
    StartMatch();
    Engine::Collision wall;
    wall.gameObject = Engine::GameObject::Create("Wall");
    a->speed = 80.0f;
    a->OnCollisionEnter(wall);
    // Cars are found through the live list, so dropping the last entry makes b a stranger to the
    // match although its object still exists. A hit at speed 80 would otherwise score 80.
    game_->targets.pop_back();  // b is no longer a live car
    Contact(*a, 80.0f, *b, 0.0f);
    // One car is left in the list, so 0 is the one valid index. Indices past the end and below
    // zero must be ignored, not used to reach into the list.
    a->SyncDamage(5, 100);
    a->SyncDamage(-1, 100);
    a->SyncScores(7, 100);
    EXPECT_EQ(Record(*a).scores, 0);
    EXPECT_FLOAT_EQ(b->Health, 1000.0f);
    EXPECT_FLOAT_EQ(a->Health, 1000.0f);
}

TEST_F(CombatTest, TheHitTimerWrecksACarNobodyTouchesWithNoScoreToAnyone) {
    struct Case {
        float timerSec;
        bool wrecked;
    };
    // 30 seconds wrecks both cars between the checks at 29.5 and 30.5 seconds. A timer of zero
    // switches the rule off, rather than wrecking everyone at once.
    for (const Case& c : {Case{30.0f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.timerSec);
        game_->TimerSec = c.timerSec;
        VeltraCarControllerV2* a = AddCar(1000.0f, {0, 0.3f, cars_.size() * 6.0f});
        VeltraCarControllerV2* b = AddCar(1000.0f, {4, 0.3f, cars_.size() * 6.0f});
        StartMatch();
        Seconds(29.5);
        EXPECT_FALSE(IsWreck(*a));
        Seconds(1.0);
        for (VeltraCarControllerV2* car : {a, b}) {
            EXPECT_EQ(IsWreck(*car), c.wrecked);
            EXPECT_EQ(Record(*car).scores, 0);
            EXPECT_EQ(Record(*car).damage, 0);
        }
        game_->targets.clear();
    }
}

TEST_F(CombatTest, BeingHitResetsTheHitTimer) {
    game_->TimerSec = 30.0f;
    VeltraCarControllerV2* a = AddCar(1000.0f, {0, 0.3f, 0});
    VeltraCarControllerV2* b = AddCar(1000.0f, {4, 0.3f, 0});
    StartMatch();
    Seconds(20.0);
    // Both speeds are zero, so no damage is dealt and the contact itself must do the reset.
    // Without it the timers would reach 40 seconds, past the limit of 30; with it they stand at
    // 20.
    Contact(*a, 0.0f, *b, 0.0f);
    Seconds(20.0);
    EXPECT_FALSE(IsWreck(*a));
    EXPECT_FALSE(IsWreck(*b));
}

TEST_F(CombatTest, OneLifeMakesTheFirstWreckFinal) {
    VeltraCarControllerV2* a = AddCar(1000.0f, {0, 0.3f, 0});
    VeltraCarControllerV2* b = AddCar(1000.0f, {0, 0.3f, 6});
    VeltraCarControllerV2* c = AddCar(1000.0f, {0, 0.3f, 12});
    StartMatch();
    // The Ref tells whether the car still exists after the wait. It is asserted before b is used
    // again, because the raw pointer would dangle if the wreck had been removed.
    const Engine::Ref<VeltraCarControllerV2> wreck = b;
    b->Damage(5000);
    Seconds(3.0);
    ASSERT_TRUE(wreck);
    EXPECT_TRUE(IsWreck(*b)) << "stays a wreck: no respawn";
    EXPECT_EQ(Record(*b).Lives, 1);
    EXPECT_EQ(game_->PlayersAlive(), 2);
    EXPECT_FLOAT_EQ(b->rigid->maxAngularVelocity(), 0.0f) << "the wreck no longer spins";
    EXPECT_FALSE(IsWreck(*a));
    EXPECT_FALSE(IsWreck(*c));
}

TEST_F(CombatTest, OnlyThePlayersLastWreckTurnsTheCameraToSpectating) {
    auto* camera = Engine::GameObject::Create("Main Camera")->AddComponent<Cameras::VeltraCarCamera>();
    camera->SetEnabled(false);  // only its spectator switch is watched here
    VeltraCarControllerV2* bot = AddCar(1000.0f, {0, 0.3f, 0});
    VeltraCarControllerV2* player = AddCar(1000.0f, {0, 0.3f, 6}, "Player");
    AddCar(1000.0f, {0, 0.3f, 12});
    StartMatch(player);
    // The bot dies first to show that a wreck alone does not switch the camera; it takes the wreck
    // of the car passed to StartMatch.
    bot->Damage(5000);
    EXPECT_FALSE(camera->cameraViewBoom);
    player->Damage(5000);
    EXPECT_TRUE(camera->cameraViewBoom);
    EXPECT_EQ(game_->PlayersAlive(), 1);
}

// The cases bracket the thresholds: smoke starts somewhere above 0 and by 260 damage, fire above
// 260 and by 810. The bar is the share of health left, so 260 of 1000 gives 0.74.
TEST_F(CombatTest, HealthDrivesTheBarSmokeAndFire) {
    struct Case {
        int damage;  // of 1000
        float bar;
        bool smoke, fire;
    };
    for (const Case& c : {Case{0, 1.0f, false, false}, Case{260, 0.74f, true, false}, Case{810, 0.19f, true, true},
                          Case{1000, 0.0f, true, true}}) {
        SCOPED_TRACE(c.damage);
        VeltraCarControllerV2* car = AddCar(1000.0f, {0, 0.3f, cars_.size() * 6.0f});
        auto* bar = Engine::GameObject::Create("HealthBar")->AddComponent<Engine::Scrollbar>();
        car->HealthBar = bar;
        car->enableBar = true;
        Engine::GameObject* effects = Engine::GameObject::Create("Effects");
        auto* smoke = effects->AddComponent<Engine::ParticleSystem>();
        auto* fire = Engine::GameObject::Create("Fire")->AddComponent<Engine::ParticleSystem>();
        for (auto* system : {smoke, fire}) {
            // Both systems are silenced first, so that isPlaying reports what the controller
            // started and not a system that plays by itself.
            system->playOnAwake = false;
            system->Stop();
        }
        car->smokes = {smoke};
        car->fires = {fire};
        car->isSmokes = car->isFires = true;
        StartMatch();
        EXPECT_FLOAT_EQ(bar->size(), 1.0f) << "a fresh car shows a full bar";

        car->Damage(c.damage);
        EXPECT_NEAR(bar->size(), c.bar, 1e-5f);
        EXPECT_EQ(smoke->isPlaying(), c.smoke);
        EXPECT_EQ(fire->isPlaying(), c.fire);
        // Wear is the share of health lost. At 260 damage the red channel is 1 - 0.26 = 0.74 and
        // the rate 5 + 5 * 0.26 = 6.3. The wrecked case is left out of this check.
        if (c.smoke && c.damage < 1000) {
            const float wear = c.damage / 1000.0f;
            EXPECT_NEAR(smoke->startColor.r, 1.0f - wear, 1e-5f) << "darker as health drops";
            EXPECT_NEAR(smoke->rateOverTime, 5.0f + 5.0f * wear, 1e-4f);
        }
        game_->targets.clear();
    }
}

TEST_F(CombatTest, AVictimRemovedInTheSameFrameIsSkipped) {
    VeltraCarControllerV2* a = AddCar(1000.0f, {0, 0.3f, 0});
    VeltraCarControllerV2* b = AddCar(1000.0f, {0, 0.3f, 6});
    StartMatch();
    // The collision is built while b exists and delivered after b is gone, as happens when a car
    // is removed between the contact and its callback.
    const Engine::Collision toA = ContactWith(*a, *b);
    Engine::Object::DestroyImmediate(b->gameObject());
    a->speed = 60.0f;
    a->OnCollisionEnter(toA);
    a->SyncDamage(1, 50);
    EXPECT_EQ(Record(*a).scores, 0);
    // With the match gone as well, the calls that look up cars or the timer must return without
    // effect, even for index 0, which was valid before.
    Engine::Object::DestroyImmediate(game_);
    a->SyncDamage(0, 50);
    a->CarTimer();
    a->HealthSystem();
    EXPECT_FLOAT_EQ(a->Health, 1000.0f);
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Vehicle::Testing
