// The HUD in the real game, headless, on the baked bundles and the real "Game" scene: the
// countdown, the hit timer, the results table and the end of the match, the money payout, and
// the followed car going away while the HUD works with it.
#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/runtime/Time.h"
#include "engine/ui/Scrollbar.h"
#include "game/analytics/AnalyticsLog.h"
#include "game/cameras/VeltraCarCamera.h"
#include "game/hud/UIManager.h"
#include "game/match/MatchContent.h"
#include "game/menu/PrefKeys.h"
#include "game/vehicle/VeltraCarControllerV2.h"
#include "tests/game/match/MatchFixture.h"

namespace Quarlow::Projects::Ironhowl::Hud {
namespace {

using Cameras::VeltraCarCamera;
using Match::Testing::Records;
using Match::Testing::TheMatch;
using Vehicle::VeltraCarControllerV2;

// Indices into the match content. The tests lean on what stands behind them, such as the name
// "Dust Bowl" in the countdown and the car's standard camera distance of 6.
constexpr int kHatchback = 1, kDustBowl = 0;

// Valid only while a match is loaded; Start checks that the HUD exists before a test gets here.
UIManager& TheHud() { return *UIManager::main(); }
// A missing object counts as hidden. Only the object's own switch is read, so something switched
// on under a hidden parent still counts as shown.
bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object && object->activeSelf(); }
template <class T>
bool Shown(const Engine::Ref<T>& widget) {
    return widget && widget->gameObject()->activeSelf();
}
// The placeholder makes a missing text fail a comparison with a readable message instead of a
// crash.
std::string TextOf(const Engine::Ref<Engine::Text>& text) { return text ? text->text : "<none>"; }

// What the results table shows, row by row: "rank name scores".
std::vector<std::string> TableRows() {
    std::vector<std::string> rows;
    // Hidden rows are skipped, so the size of the result is the number of rows switched on.
    for (const auto& row : TheHud().rankPositions)
        if (row && row->gameObject()->activeSelf())
            rows.push_back(TextOf(row->textRank) + " " + TextOf(row->textName) + " " + TextOf(row->textScores));
    return rows;
}

class HudMatchTest : public Match::Testing::MatchTest {
protected:
    // Events recorded by earlier tests are dropped, so the counts below begin at zero. The
    // nickname is what the results table shows for the player.
    void SetUp() override {
        MatchTest::SetUp();
        AnalyticsLog::ClearRecorded();
        Engine::Prefs::SetString(PrefKeys::Nickname, "Ace");
    }
    // The pause button sets the global time scale to 0, which must not carry over into the next
    // test.
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0f);
        MatchTest::TearDown();
    }

    // A built match with its HUD; the countdown has just begun.
    void Start(const std::function<void()>& beforeLoad = nullptr) {
        // beforeLoad runs ahead of the scene, which is the place to store preferences that the
        // match reads as it starts.
        ASSERT_TRUE(StartMatch(kHatchback, kDustBowl, beforeLoad));
        ASSERT_FALSE(TheMatch().IsAborted());
        ASSERT_TRUE(UIManager::main());
    }
    // Past the countdown: the cars are released.
    void StartAndRelease() {
        Start();
        ASSERT_TRUE(Until([] { return TheMatch().IsTargetsActivated(); }));
    }
    void RunSeconds(double seconds) {
        // Measured in real time, so the loop also ends when the game is paused and game time
        // stands still.
        const double until = Engine::Time::realtimeSinceStartup() + seconds;
        while (Engine::Time::realtimeSinceStartup() < until) Frames(1);
    }
    // Looks the car up again on each call, since RestartPlayer can put another one in its place.
    // The match must have a player car at that moment.
    static VeltraCarControllerV2& Player() { return *TheMatch().playerController; }
    // The live computer cars, in seat order.
    static std::vector<VeltraCarControllerV2*> Bots() {
        std::vector<VeltraCarControllerV2*> bots;
        // Cars that have gone leave empty references in the list. These are skipped along with the
        // player's own car.
        for (const auto& car : TheMatch().targetsCarController)
            if (car && car.Get() != TheMatch().playerController.Get()) bots.push_back(car.Get());
        return bots;
    }
    static int Money() { return Engine::Prefs::GetInt(PrefKeys::Money); }
};

TEST_F(HudMatchTest, TheCountdownReleasesTheCarsAfterFiveSecondsEvenWhilePaused) {
    Start();
    const double started = Engine::Time::realtimeSinceStartup();
    UIManager& hud = TheHud();
    hud.ButtonPause();  // paused at once: time stands still, the countdown does not
    ASSERT_EQ(Engine::Time::timeScale(), 0.0f);
    // The HUD gets two frames to show the arena's name, the countdown's first text.
    Frames(2);
    EXPECT_TRUE(Shown(hud.startCountText));
    EXPECT_EQ(TextOf(hud.startCountText), "Dust Bowl");
    const auto car = Match::MatchContent::Car(kHatchback);
    ASSERT_TRUE(car);
    EXPECT_EQ(AnalyticsLog::Count("car_" + car->name, "play"), 1u);
    EXPECT_EQ(AnalyticsLog::Count("arena_Dust Bowl", "play"), 1u);

    ASSERT_TRUE(Until([] { return TheMatch().IsTargetsActivated(); }));
    const double released = Engine::Time::realtimeSinceStartup() - started;
    // Allows three frames of 1/60 s, because the release is only noticed between frames.
    EXPECT_NEAR(released, 5.0, 3.0 / 60.0);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "still paused";
    EXPECT_EQ(TextOf(hud.startCountText), "FIGHT!");
    // Until the release the cars are held as kinematic bodies; afterwards physics moves them.
    for (const auto& body : TheMatch().targetsRigidbody) EXPECT_FALSE(body->isKinematic());
    // The time scale is still 0 here, so "FIGHT!" has to disappear on real time as well.
    RunSeconds(1.2);
    EXPECT_FALSE(Shown(hud.startCountText));
    EXPECT_EQ(AnalyticsLog::Count("car_" + car->name, "play"), 1u) << "once per match";
}

TEST_F(HudMatchTest, TheHitTimerShowsTheMatchsTimerAndStaysHiddenWithout) {
    for (float timerSec : {30.0f, 0.0f}) {
        // The timer's length has to be stored before the match loads. A length of 0 means a match
        // without a hit timer.
        Start([timerSec] { Engine::Prefs::SetFloat(PrefKeys::TimerSec, timerSec); });
        ASSERT_FLOAT_EQ(TheMatch().TimerSec, timerSec);
        UIManager& hud = TheHud();
        EXPECT_EQ(Shown(hud.carTimer), timerSec > 0.0f);
        if (timerSec > 0.0f) {
            // Still the full 30, because the timer does not run during the countdown.
            EXPECT_EQ(TextOf(hud.carTimer), "30");
        }
        ASSERT_TRUE(Until([] { return TheMatch().IsTargetsActivated(); }));
        RunSeconds(3.0);
        EXPECT_EQ(Shown(hud.carTimer), timerSec > 0.0f);
        if (timerSec > 0.0f) {
            // The text rounds the remaining seconds up, so 2.98 s elapsed reads 28 and 3.0 s reads
            // 27. Which one shows depends on the exact frame.
            EXPECT_THAT(TextOf(hud.carTimer), ::testing::AnyOf("28", "27")) << "counting down";
        }
        // Leaves the match so that the next round loads a fresh one with its own timer.
        ASSERT_TRUE(LeaveMatch());
    }
}

TEST_F(HudMatchTest, TheTableRanksByScoreAndKeepsSeatOrderAmongEqualScores) {
    StartAndRelease();
    // Seats 1, 3 and 5 tie at 30. Keeping seat order puts the two bots ahead of the player, who
    // comes third, and an unstable sort could mix them up.
    const int scores[] = {10, 30, 0, 30, 5, 30};  // by seat; the player sits in seat 5
    for (size_t seat = 0; seat < 6; ++seat) Records()[seat].player->scores = scores[seat];
    TheHud().CountScoresTable();
    EXPECT_THAT(TableRows(), ::testing::ElementsAre("1 BOT 30", "2 BOT 30", "3 Ace 30", "4 BOT 10", "5 BOT 5", "6 BOT 0"));
    EXPECT_FALSE(Shown(TheHud().rankHead->textDestructions)) << "only a BATTLE shows destructions";
}

TEST_F(HudMatchTest, ThePlayersLastWreckShowsTheResultsOnceAndTheLastCarEndsTheMatch) {
    Engine::Prefs::SetInt(PrefKeys::GamesCount, 2);
    StartAndRelease();
    UIManager& hud = TheHud();
    // One bot ahead with 40 puts the player's 25 in second place, which the event "place_2" below
    // reports.
    Records()[0].player->scores = 40;
    Player().playerData.player->scores = 25;
    // The finish happens inside this call, so the checks below need no frame in between.
    Player().CarDestroy();
    EXPECT_TRUE(Shown(hud.FinishUI));
    EXPECT_FALSE(Shown(hud.HUDUI));
    EXPECT_FALSE(Shown(hud.arrowsParent));
    // Others are still fighting, so the player is offered to watch them and not yet to restart.
    EXPECT_TRUE(Shown(hud.btnFinishSpectate));
    EXPECT_FALSE(Shown(hud.btnFinishRestart));
    EXPECT_EQ(Engine::Prefs::GetInt(PrefKeys::GamesCount), 3);
    const auto events = AnalyticsLog::Recorded();
    const auto game = [&](const char* parameter) { return AnalyticsLog::Count("Game", parameter); };
    EXPECT_EQ(game("games"), 1u);
    EXPECT_EQ(game("place_2"), 1u);
    EXPECT_EQ(game("scores"), 1u);
    for (const auto& e : events) {
        if (const AnalyticsParameter* p = e.Find("games")) {
            // The event carries the stored count of 2 from before this match, while the preference
            // has already moved on to 3.
            EXPECT_EQ(std::get<int>(p->value), 2) << "the games before this one";
        }
        if (const AnalyticsParameter* p = e.Find("scores")) {
            EXPECT_EQ(std::get<std::string>(p->value), "25");
        }
    }

    // Spectating: the camera hops to a live car; the pause button switches results and spectating.
    RunSeconds(VeltraCarCamera::instance()->ChangeTargetTime + 0.2);
    // Once ChangeTargetTime has passed, the camera must have left the player's wreck for another
    // car.
    ASSERT_TRUE(VeltraCarCamera::instance()->playerController);
    EXPECT_NE(VeltraCarCamera::instance()->playerController.Get(), &Player());
    // After the finish this button no longer pauses: it hides the results, and the next press
    // brings them back.
    hud.ButtonPause();
    EXPECT_FALSE(Shown(hud.FinishUI));
    EXPECT_TRUE(Shown(hud.arrowsParent));
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "no pause after the match";
    hud.ButtonPause();
    EXPECT_TRUE(Shown(hud.FinishUI));

    // The bots fight on until one is left: that ends the match for everyone.
    std::vector<VeltraCarControllerV2*> bots = Bots();
    ASSERT_GE(bots.size(), 2u);
    // Stops one short of the end so that a single bot survives. That needs at least two bots, as
    // checked above.
    for (size_t i = 0; i + 1 < bots.size(); ++i) bots[i]->CarDestroy();
    EXPECT_EQ(TheMatch().PlayersAlive(), 1);
    EXPECT_TRUE(Shown(hud.FinishUI));
    EXPECT_FALSE(Shown(hud.buttPause));
    EXPECT_FALSE(Shown(hud.btnFinishSpectate));
    EXPECT_FALSE(Shown(hud.DashboardUI));
    EXPECT_FALSE(Shown(hud.radarUI));
    EXPECT_EQ(game("games"), 1u) << "a second Finish sends nothing";
    EXPECT_EQ(game("place_2"), 1u);
    EXPECT_EQ(Engine::Prefs::GetInt(PrefKeys::GamesCount), 3) << "the match counts once";
    // Wrecked cars keep their row: all six seats are still listed although one car is alive.
    EXPECT_EQ(TableRows().size(), 6u);
}

TEST_F(HudMatchTest, LeavingForTheMenuPaysBoostTimesScoreAndRestartingPaysNothing) {
    struct Case {
        const char* name;
        bool watchedVideo;
        bool finished;
        bool restart;
        int paid;
    };
    // The fraction of a payout is dropped, so 55.5 pays 55. Restarting pays nothing even when the
    // video has raised the boost.
    const Case cases[] = {
        {"from the results, after a video", true, true, false, 55},  // 37 × 1.5 = 55.5
        {"from the pause menu, mid-match", false, false, false, 37},
        {"restart after a video", true, true, true, 0},
    };
    for (const Case& c : cases) {
        // Money goes back to 100 for every case, so each payout is checked on its own.
        Engine::Prefs::SetInt(PrefKeys::Money, 100);
        StartAndRelease();
        UIManager& hud = TheHud();
        Player().playerData.player->scores = 37;
        if (c.finished) Player().CarDestroy();
        else hud.ButtonPause();
        if (c.watchedVideo) hud.GetReward();
        // The second case also shows that a new match's HUD starts again at 1 and does not inherit
        // the boost of the case before.
        EXPECT_EQ(hud.boost, c.watchedVideo ? 1.5f : 1.0f) << c.name;
        if (c.restart) hud.ButtonRestart();
        else hud.ButtonMenu();
        hud.ButtonMenu();  // a second click while the screen fades pays nothing more
        EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << c.name;
        EXPECT_EQ(Money(), 100 + c.paid) << c.name;
        const char* next = c.restart ? "Game" : "Menu";
        ASSERT_TRUE(Until([next] { return ActiveScene() == next && Match::MatchStart::Ready(); })) << c.name;
        // Checked again once the next scene has arrived, since a payment could also be made late,
        // during the change.
        EXPECT_EQ(Money(), 100 + c.paid) << c.name;
        // Only a restart ends in another running match, which has to be left before the next case.
        if (c.restart) {
            ASSERT_TRUE(LeaveMatch());
        }
    }
    EXPECT_EQ(AnalyticsLog::Count("Game", "reward"), 2u);
}

// A stored value that is no number falls back to the car's standard distance, while one outside
// the slider's span is pulled to the nearer end: 1e9 becomes 12 and -5 becomes 4. A value inside
// the span, such as 9, is kept.
TEST_F(HudMatchTest, AStoredCameraThatIsNoNumberOrOutOfRangeGivesAUsableCamera) {
    const struct {
        float stored;
        float distance;  // the Hatchback's standard is 6; the slider spans 4 to 12
    } cases[] = {{std::numeric_limits<float>::quiet_NaN(), 6.0f}, {1e9f, 12.0f}, {-5.0f, 4.0f}, {9.0f, 9.0f}};
    for (const auto& c : cases) {
        Start([&c] {
            Engine::Prefs::SetFloat(PrefKeys::SetCamD, c.stored);
            Engine::Prefs::SetInt(PrefKeys::DefaultCam, 0);  // the saved camera, not the standard
        });
        const VeltraCarCamera& camera = *VeltraCarCamera::instance();
        EXPECT_FLOAT_EQ(camera.distance, c.distance) << c.stored;
        // The slider runs from 0 to 1 over distances 4 to 12, so 6 gives 2 / 8 = 0.25 and 9 gives
        // 0.625.
        EXPECT_NEAR(TheHud().DistanceSlider->value(), (c.distance - 4.0f) / 8.0f, 1e-5f) << c.stored;
        ASSERT_TRUE(LeaveMatch());
    }
}

// Every HUD path that reads the followed car, after that car went away in the same frame.
void UseEveryPath(UIManager& hud, VeltraCarControllerV2* gone) {
    // `gone` may be null or a car that is wrecked or about to be destroyed, but its memory must
    // still be there.
    hud.DefineCurCarTimer(gone);
    hud.DefineCurCarTimer(nullptr);
    hud.ReadCarCameraSettings();
    hud.CameraSettingsStandart();
    hud.CameraSettingsSaved();
    hud.OnChangeCarCameraSettings();
    hud.ToggleCamEnabled(true);
    hud.SliderDistance(0.9f);
    hud.ScoresAnimation("", 12, 2.0f);
    // Pressed twice, so both directions of the switch run and the second press undoes the first.
    hud.ButtonPause();
    hud.ButtonPause();
    hud.CountScoresTable();
    // Finish comes last, so the other paths run first on a HUD that is still in play. The second
    // call of this function then repeats them all on a finished one.
    hud.Finish();
}

TEST_F(HudMatchTest, EveryPathSurvivesTheFollowedCarGoingAwayMidFrame) {
    // A wrecked car is still there, a replaced one gives its seat to a new car, and a destroyed
    // one is gone at once with its object.
    enum class Gone { Wrecked, Replaced, Destroyed };
    for (Gone how : {Gone::Wrecked, Gone::Replaced, Gone::Destroyed}) {
        StartAndRelease();
        UIManager& hud = TheHud();
        // Taken from the camera, because the car it follows is the one the HUD reads.
        VeltraCarControllerV2* car = VeltraCarCamera::instance()->playerController.Get();
        ASSERT_TRUE(car);
        switch (how) {
            case Gone::Wrecked: car->CarDestroy(); break;
            case Gone::Replaced: TheMatch().RestartPlayer(car->transform(), car->playerData.player->listID(), car->playerData); break;
            // The object is freed at once, so the pointer is cleared here and not handed on to the
            // HUD.
            case Gone::Destroyed: Engine::Object::DestroyImmediate(car->gameObject()); car = nullptr; break;
        }
        UseEveryPath(hud, car);
        Frames(2);  // the deferred destroys happen; the HUD goes on
        // By now a wrecked or replaced car may have been destroyed as well, so the old pointer is
        // not used again.
        UseEveryPath(hud, nullptr);
        RunSeconds(1.0);
        EXPECT_TRUE(Shown(hud.FinishUI));
        ASSERT_TRUE(LeaveMatch());
    }
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Hud
