// Which car the chase camera follows: the match's player car, then, once that car is out for
// good, a random live car every ChangeTargetTime seconds of real time, until one car is left.
#include <set>

#include "tests/game/cameras/CameraFixture.h"

namespace Quarlow::Projects::Ironhowl::Cameras::Testing {
namespace {

// 50 frames of 0.02 s a second.
constexpr int kFramesPerSecond = 50;

// Supplies the starting point of spectating: a match whose player is out, with the camera still on
// the wreck. The caller makes the match first, since the wreck is entered in its target list.
class SpectatorTest : public CameraTest {
protected:
    // The player's car, wrecked for good and followed, with its dashboard and bar on.
    HandCar WreckedPlayer(Match::GameInit& game) {
        HandCar player = Car("Player", {0, 0, 0}, 0.0f, true);
        game.targets.emplace_back(player.root);
        // The tag changes before the refresh, so that the match sees this car as a wreck when it
        // goes through its targets.
        player.root->SetTag("Destroyed");
        game.RefreshTargets();
        Follow(player);
        // Both start on so that the tests can see the camera switch them off when it leaves the
        // wreck.
        player.controller->restartDashBoard = player.controller->enableBar = true;
        return player;
    }
};

TEST_F(SpectatorTest, RefreshCameraFollowsTheMatchPlayersCar) {
    HandCar car = Car("Player", {0, 0, 0}, 0.0f, true);
    Match::GameInit* game = Match({car});
    game->playerTransform = car.root->transform();
    game->playerRigid = car.body;
    game->playerController = car.controller;
    // One call must carry all three player references over to the chase camera and hand the
    // transform to the view switcher as well.
    chase_->RefreshCamera();
    EXPECT_EQ(chase_->playerTransform.Get(), car.root->transform());
    EXPECT_EQ(chase_->playerRigidbody.Get(), car.body);
    EXPECT_EQ(chase_->playerController.Get(), car.controller);
    EXPECT_EQ(modes_->target.Get(), car.root->transform());
}

TEST_F(SpectatorTest, EveryFewRealSecondsEvenWhilePausedTheCameraHopsToALiveCarThatTakesOverTheHud) {
    HandCar bots[] = {Car("Bot0", {10, 0, 0}, 0.0f, true), Car("Bot1", {20, 0, 0}, 0.0f, true),
                      Car("Bot2", {30, 0, 0}, 0.0f, true)};
    Match::GameInit* game = Match({bots[0], bots[1], bots[2]});
    Hud::UIManager* hud = Hud();
    HandCar player = WreckedPlayer(*game);
    // A distinct value that the HUD bar must show after a hop.
    for (HandCar& bot : bots) bot.controller->size = 0.4f;
    chase_->ChangeTargetTime = 2.0f;
    // With game time stopped, a wait counted in scaled seconds would never end.
    Engine::Time::SetTimeScale(0.0f);

    chase_->AutoChangeCameraTarget();
    // 95 frames are 1.9 s, just short of the 2 s interval.
    Frames(2 * kFramesPerSecond - 5);
    EXPECT_EQ(chase_->playerTransform.Get(), player.root->transform()) << "not yet";

    std::set<GameObject*> followed;
    Vehicle::VeltraCarControllerV2* previous = player.controller;
    for (int hop = 0; hop < 12; ++hop) {
        SCOPED_TRACE(hop);
        // The first pass reaches 105 frames, or 2.1 s. Each later pass adds a full interval, so
        // every check falls about 0.1 s after a switch and not on its edge.
        Frames(hop == 0 ? 10 : 2 * kFramesPerSecond);
        GameObject* now = chase_->playerTransform ? chase_->playerTransform->gameObject() : nullptr;
        ASSERT_TRUE(now);
        ASSERT_TRUE(now->CompareTag("Player")) << "a live car, never the wreck";
        followed.insert(now);
        auto* controller = now->GetComponent<Vehicle::VeltraCarControllerV2>();
        EXPECT_EQ(chase_->playerController.Get(), controller);
        EXPECT_EQ(chase_->playerRigidbody.Get(), now->GetComponent<Engine::Rigidbody>());
        EXPECT_TRUE(controller->restartDashBoard && controller->enableBar);
        // A random pick may land on the same car again, whose flags then rightly stay on.
        if (previous != controller) {
            EXPECT_FALSE(previous->restartDashBoard || previous->enableBar);
        }
        EXPECT_EQ(controller->HealthBar.Get(), hud->healthBar->GetComponent<Engine::Scrollbar>());
        EXPECT_FLOAT_EQ(controller->HealthBar->size(), 0.4f);
        previous = controller;
    }
    // If the picks are even, twelve of them all hitting one of three cars has a chance of about 1
    // in 177,000.
    EXPECT_GE(followed.size(), 2u) << "picked at random";
}

TEST_F(SpectatorTest, WithOneLiveCarLeftTheSpectatorLoopRunsFinishInsteadOfSwitching) {
    HandCar last = Car("Bot0", {10, 0, 0}, 0.0f, true);
    Match::GameInit* game = Match({last});
    Hud::UIManager* hud = Hud();
    HandCar player = WreckedPlayer(*game);
    chase_->ChangeTargetTime = 1.0f;

    chase_->AutoChangeCameraTarget();
    // 55 frames are 1.1 s, enough for one pass of the loop at an interval of 1 s.
    Frames(kFramesPerSecond + 5);
    EXPECT_TRUE(hud->isFinished);
    EXPECT_EQ(chase_->playerTransform.Get(), player.root->transform()) << "stays on the wreck";
    EXPECT_FALSE(last.controller->restartDashBoard);
    // The wreck loses its bar although the camera stays on it, and the last car does not gain a
    // dashboard.
    EXPECT_FALSE(player.controller->enableBar) << "the wreck no longer drives the HUD";
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Cameras::Testing
