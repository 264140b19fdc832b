// The audio service as the real game makes it, headless on the baked content: the first scene's
// instance with its sources and the generated tracks, and the hand-over from a track that ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/match/AudioManager.h"
#include "tests/game/boot/GameTestSupport.h"

namespace Quarlow::Projects::Ironhowl::Match {
namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::SizeIs;

MATCHER_P(LastsLongerThan, seconds, "") { return arg && arg->length() > seconds; }

class AudioServiceTest : public Quarlow::Testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (!skip_.empty()) GTEST_SKIP() << skip_;
        ASSERT_TRUE(BootToMenu());
        Frames(1);  // the playlist routine has run once
        manager_ = AudioManager::main();
        ASSERT_TRUE(manager_);
    }

    AudioManager* manager_ = nullptr;
};

TEST_F(AudioServiceTest, TheFirstSceneGivesItTwoSourcesTheClickAndBothPlaylists) {
    ASSERT_TRUE(manager_->sourceSound && manager_->sourceMusic);
    EXPECT_NE(manager_->sourceSound.Get(), manager_->sourceMusic.Get());
    EXPECT_FALSE(manager_->sourceMusic->loop) << "a looping track would never hand over to the next";
    EXPECT_TRUE(manager_->sourceMusic->ignoreListenerPause);
    EXPECT_TRUE(manager_->sourceSound->ignoreListenerPause);
    EXPECT_THAT(manager_->clipButton, LastsLongerThan(0.0f));
    EXPECT_THAT(manager_->clipsMenu, SizeIs(2));
    EXPECT_THAT(manager_->clipsGame, SizeIs(3));
    EXPECT_THAT(manager_->clipsMenu, Each(LastsLongerThan(30.0f)));
    EXPECT_THAT(manager_->clipsGame, Each(LastsLongerThan(30.0f)));
}

TEST_F(AudioServiceTest, AMenuTrackThatEndsHandsOverToAnotherMenuTrack) {
    Engine::AudioSource& music = *manager_->sourceMusic;
    ASSERT_TRUE(music.isPlaying());
    ASSERT_THAT(manager_->clipsMenu, Contains(music.clip));
    music.SetTime(music.clip->length() - 0.05f);
    Frames(10);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_THAT(manager_->clipsMenu, Contains(music.clip));
    EXPECT_LT(music.time(), 0.5f) << "a fresh track, from its start";
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Match
