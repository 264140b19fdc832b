// The derby driver on bots placed by hand and held where they stand (kinematic bodies), with a
// match that has only its live-car list: the cars each test puts in GameInit's targets.
#include <cmath>
#include <initializer_list>

#include "engine/core/Mathf.h"
#include "game/match/GameInit.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace Quarlow::Projects::Ironhowl::Vehicle::Testing {
namespace {

using Engine::Vector3;

// Bots think and set their inputs each frame, but kinematic bodies do not answer to the wheels, so
// the distances and angles a test sets up stay exact however long it runs.
class DerbyTest : public VehicleTest {
protected:
    DerbyTest() {
        Engine::Testing::Ground();
        match_ = Engine::GameObject::Create("Match")->AddComponent<Match::GameInit>();
        // Its set-up spawns a whole match from the bundles: only the lists are wanted here.
        match_->SetEnabled(false);
    }

    // Facing +Z.
    VeltraCarControllerV2* Car(const char* name, const Vector3& position, bool bot = true) {
        VeltraCarControllerV2* car = BuildCar(name, position);
        car->DerbyMode = bot;
        car->rigid->SetIsKinematic(true);
        return car;
    }
    // Replaces the whole live list but leaves each bot's current Target alone, so a test can keep
    // a bot aimed at a car that is no longer listed.
    void Live(std::initializer_list<VeltraCarControllerV2*> cars) {
        match_->targets.clear();
        for (VeltraCarControllerV2* car : cars) match_->targets.emplace_back(car->gameObject());
    }
    static float Steer(const VeltraCarControllerV2& car) { return car.FrontLeftWheelCollider->steerAngle; }

    Match::GameInit* match_ = nullptr;
};

// All targets lie between 5 and 25 units away (10 to about 14.1), so the distance rule does not
// flip the mode and each case tests direction alone. Backing off reverses the throttle and, for a
// car ahead right, the steering too.
TEST_F(DerbyTest, ChargesOrBacksOffByWhereTheTargetLies) {
    struct Case {
        const char* what;
        Vector3 target;  // from the bot, which faces +Z
        bool backingOff;
        float motor, steer;
    };
    // Comes to about 0.087 units forward for 10 to the side. The throttle does not jump from
    // reverse to full as the target crosses the side line: this close to it the bot gives 0.5.
    const float side = 10.0f * std::tan(0.5f * Engine::Mathf::Deg2Rad);  // 0.5° ahead of the side line
    const Case cases[] = {
        {"exactly behind: full reverse", {0, 0, -12}, false, -1.0f, 0.0f},
        {"ahead: full throttle", {0, 0, 12}, false, 1.0f, 0.0f},
        {"ahead right: steer right, at most maxRotate", {10, 0, 10}, false, 1.0f, 30.0f},
        {"behind right: reverse swings the tail to it", {10, 0, -10}, false, -1.0f, -30.0f},
        {"half a degree ahead of the side line", {10, 0, side}, false, 0.5f, 30.0f},
        {"backing off from a car ahead", {0, 0, 12}, true, -1.0f, 0.0f},
        {"backing off from a car ahead right", {10, 0, 10}, true, -1.0f, -30.0f},
        {"backing off from a car behind", {0, 0, -12}, true, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VeltraCarControllerV2* bot = Car("Bot", {0, 0, 0});
        VeltraCarControllerV2* target = Car("Target", c.target);
        Live({bot, target});
        bot->ModeAlienation = c.backingOff;
        Frames(1);
        EXPECT_EQ(bot->Target.Get(), target->gameObject());
        EXPECT_NEAR(bot->motorInput, c.motor, 1e-3f);
        EXPECT_NEAR(Steer(*bot), c.steer, 1e-3f);
        EXPECT_FLOAT_EQ(bot->steerInput, 0.0f) << "a bot steers its wheels directly";
        // Both cars go at once, because the next case puts a new bot on the same spot.
        Engine::Object::DestroyImmediate(bot->gameObject());
        Engine::Object::DestroyImmediate(target->gameObject());
    }
}

// The two limits form a hysteresis: charging turns to backing off under 5, and backing off ends
// past 25. In between the mode stays as it was, which is why 5.1 and 24.9 appear once with each
// mode.
TEST_F(DerbyTest, BacksOffInsideFiveUnitsAndChargesAgainBeyondTwentyFive) {
    struct Case {
        float distance;
        bool backingOff, after;
    };
    for (const Case& c : {Case{4.9f, false, true}, Case{5.1f, false, false}, Case{24.9f, false, false}, Case{4.9f, true, true},
                          Case{5.1f, true, true}, Case{24.9f, true, true}, Case{25.1f, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.distance << (c.backingOff ? " backing off" : " charging"));
        VeltraCarControllerV2* bot = Car("Bot", {0, 0, 0});
        VeltraCarControllerV2* target = Car("Target", {0, 0, c.distance});
        Live({bot, target});
        bot->ModeAlienation = c.backingOff;
        Frames(1);
        EXPECT_EQ(bot->ModeAlienation, c.after);
        // The mode of the frame before drives; the change shows from the next frame.
        EXPECT_FLOAT_EQ(bot->motorInput, c.backingOff ? -1.0f : 1.0f);
        Frames(1);
        EXPECT_FLOAT_EQ(bot->motorInput, c.after ? -1.0f : 1.0f);
        Engine::Object::DestroyImmediate(bot->gameObject());
        Engine::Object::DestroyImmediate(target->gameObject());
    }
}

TEST_F(DerbyTest, AGearChangeCutsTheThrottleAndTheBoostButtonBoostsEveryBot) {
    struct Case {
        const char* what;
        float targetZ;
        bool shifting, boostHeld;
        float motor, boost;
    };
    // A shift holds back forward drive but not reverse, so the car 12 ahead gives 0 while the one
    // 12 behind still gives -1. Boost rests at 1 and rises to 1.5 while the button is held.
    for (const Case& c : {Case{"charging through a shift coasts", 12.0f, true, false, 0.0f, 1.0f},
                          Case{"reversing through a shift goes on", -12.0f, true, false, -1.0f, 1.0f},
                          Case{"the player's boost button held", 12.0f, false, true, 1.0f, 1.5f}}) {
        SCOPED_TRACE(c.what);
        VeltraCarControllerV2* bot = Car("Bot", {0, 0, 0});
        VeltraCarControllerV2* target = Car("Target", {0, 0, c.targetZ});
        Live({bot, target});
        bot->changingGear = c.shifting;
        input_.SetButtonOverride("Fire2", c.boostHeld);
        Frames(1);
        EXPECT_FLOAT_EQ(bot->motorInput, c.motor);
        EXPECT_FLOAT_EQ(bot->boostInput, c.boost);
        // The target is a bot too, as Car makes one by default, so one button must show on both.
        EXPECT_FLOAT_EQ(target->boostInput, c.boost);
        // The input system outlives the case, so a held button would carry over into the next one.
        input_.SetButtonOverride("Fire2", false);
        Engine::Object::DestroyImmediate(bot->gameObject());
        Engine::Object::DestroyImmediate(target->gameObject());
    }
}

TEST_F(DerbyTest, HuntsTheOnlyOtherCarAndFreezesWhenItIsAlone) {
    VeltraCarControllerV2* bot = Car("Bot", {0, 0, 0});
    VeltraCarControllerV2* other = Car("Other", {10, 0, 10});
    Live({bot, other});
    Frames(3);
    EXPECT_EQ(bot->Target.Get(), other->gameObject());
    EXPECT_FLOAT_EQ(bot->motorInput, 1.0f);
    EXPECT_FLOAT_EQ(Steer(*bot), 30.0f);

    Live({bot});
    // The other car still exists and is still the bot's old target, but the list holds the bot
    // alone. If the bot went on driving, the move would turn 1 and 30 into -1 and a steer the
    // other way.
    other->transform()->SetPosition({-10, 0, -10});  // behind left: would mean reverse, steer right
    Frames(5);
    EXPECT_FLOAT_EQ(bot->motorInput, 1.0f) << "the inputs of the last frame with two cars stand";
    EXPECT_FLOAT_EQ(Steer(*bot), 30.0f);
}

TEST_F(DerbyTest, AWreckStaysTheTargetUntilALiveCarIsStrictlyNearer) {
    VeltraCarControllerV2* bot = Car("Bot", {0, 0, 0});
    VeltraCarControllerV2* wreck = Car("Wreck", {0, 0, 10});
    VeltraCarControllerV2* live = Car("Live", {10, 0, 0}, false);
    wreck->gameObject()->SetTag("Destroyed");
    Live({bot, live});  // the wreck has left the live cars
    bot->Target = wreck->gameObject();
    // The nearest-target check runs about every two seconds. At this one both cars are exactly 10
    // away and the tie goes to the current target; at 9.9 the live car wins the next check.
    Seconds(2.1);  // past a nearest-target check
    EXPECT_EQ(bot->Target.Get(), wreck->gameObject()) << "as near as the wreck is not nearer";
    live->transform()->SetPosition({9.9f, 0, 0});
    Seconds(2.0);
    EXPECT_EQ(bot->Target.Get(), live->gameObject());
}

TEST_F(DerbyTest, ARemovedTargetIsReplacedByALiveCarAtOnce) {
    VeltraCarControllerV2* bot = Car("Bot", {0, 0, 0});
    VeltraCarControllerV2* wreck = Car("Wreck", {0, 0, 10});
    VeltraCarControllerV2* live = Car("Live", {30, 0, 30});
    // The live car is about 42 units off and the wreck 10, so distance cannot explain the switch
    // below; it has to come from the removal.
    Live({bot, live});
    bot->Target = wreck->gameObject();
    Frames(1);
    const float timer = bot->TimerUpdateTarget;
    // Respawn: the wreck goes at the end of this frame, the bot drives in it all the same.
    Engine::Object::Destroy(wreck->gameObject());
    Frames(1);
    EXPECT_EQ(bot->Target.Get(), live->gameObject());
    EXPECT_FLOAT_EQ(bot->TimerUpdateTarget, timer) << "no timer runs in the frame of a new pick";
    EXPECT_FLOAT_EQ(bot->motorInput, 1.0f);
}

TEST_F(DerbyTest, ARandomPickLastsUntilTheNextNearestCheckUnlessItIsTheNearest) {
    for (bool pickIsNearest : {false, true}) {
        SCOPED_TRACE(pickIsNearest ? "the pick is the nearest" : "a nearer car joins");
        VeltraCarControllerV2* bot = Car("Bot", {0, 0, 0});
        VeltraCarControllerV2* picked = Car("Picked", {0, 0, 20});
        VeltraCarControllerV2* other = Car("Other", {0, 0, pickIsNearest ? 30.0f : 10.0f});
        VeltraCarControllerV2* wreck = Car("Wreck", {0, 0, 15});
        bot->AllowRandomTarget = true;
        bot->Target = wreck->gameObject();
        // Puts the random timer just short of its limit, so the next frame makes the pick. The
        // nearest-target timer starts at 1, far enough from its own check that the two do not fall
        // in the same frame.
        bot->TimeToRandom = bot->TimeRandomTarget - 0.01f;
        bot->TimerUpdateTarget = 1.0f;
        Live({bot, picked});  // the only car a random pick can take
        Frames(1);
        ASSERT_EQ(bot->Target.Get(), picked->gameObject());
        EXPECT_FLOAT_EQ(bot->TimeToRandom, 0.0f);
        EXPECT_GT(bot->TimerUpdateTarget, 1.0f) << "the nearest-target timer runs on";
        Live({bot, picked, other});
        // The nearest-target timer stands just above 1, so 0.9 seconds more stays under two and
        // 0.2 after that passes it. The check then compares the pick at 20 with the other car at
        // 30 or at 10.
        Seconds(0.9);
        EXPECT_EQ(bot->Target.Get(), picked->gameObject()) << "no check yet";
        Seconds(0.2);
        EXPECT_EQ(bot->Target.Get(), (pickIsNearest ? picked : other)->gameObject());
        for (VeltraCarControllerV2* car : {bot, picked, other, wreck}) Engine::Object::DestroyImmediate(car->gameObject());
    }
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Vehicle::Testing
