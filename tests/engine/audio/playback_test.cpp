// Silent mode: sounds keep time on the engine clock exactly as they would on a device.
#include "AudioTestSupport.h"
#include "engine/audio/Mixer.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace Engine::Testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A sound started between frames starts sounding at the end of the next one.
constexpr float kSlack = 1.5f * kFrame;

// The settings of one source, how long the engine runs, and the state expected afterwards. time is
// a position in the clip, not elapsed time.
struct TimingCase {
    const char* name;
    float clipLength;
    bool loop;
    float pitch;
    float timeScale;
    bool listenerPause;
    bool ignoreListenerPause;
    bool sourcePaused;
    double runSeconds;
    bool playing;
    float time;
};

void PrintTo(const TimingCase& c, std::ostream* out) { *out << c.name; }

// Uses WithParamInterface because TestWithParam would bring in a second testing::Test base beside
// the fixture's.
class PlaybackTiming : public SilentAudioTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(PlaybackTiming, FollowsTheEngineClock) {
    const TimingCase& c = GetParam();
    AudioSource* source = Source(ToneClip(c.clipLength));
    source->loop = c.loop;
    source->pitch = c.pitch;
    source->ignoreListenerPause = c.ignoreListenerPause;
    Time::SetTimeScale(c.timeScale);
    AudioListener::SetPause(c.listenerPause);
    source->Play();
    // Pausing has to follow Play, so that there is a started sound to hold.
    if (c.sourcePaused) source->Pause();
    runtime().RunSeconds(c.runSeconds);
    EXPECT_EQ(source->isPlaying(), c.playing);
    // The position moves pitch times as fast as the clock, so the slack grows with it. At pitch 0
    // the slack is zero and the position must be exactly 0.
    EXPECT_NEAR(source->time(), c.time, kSlack * c.pitch);
}

// LoopWraps: 1.70 s is three passes of 0.5 s plus 0.20. Double pitch reaches 0.80 after 0.40 s and
// ends a 1 s clip at 0.5 s. In SlowMotionPlaysOn scaled time would be only 0.11 s, yet the clip
// has ended, so time scale does not affect sound. A paused listener leaves isPlaying true, while a
// paused source reports false. A finished clip reports time 0.
INSTANTIATE_TEST_SUITE_P(Audio, PlaybackTiming, ::testing::Values(
    //          name                    length loop  pitch scale lPause ignore paused run   playing time
    TimingCase{"BeforeItsEnd",           0.5f, false, 1.0f, 1.0f, false, false, false, 0.40, true,  0.40f},
    TimingCase{"AfterItsEnd",            0.5f, false, 1.0f, 1.0f, false, false, false, 0.55, false, 0.0f},
    TimingCase{"LoopWraps",              0.5f, true,  1.0f, 1.0f, false, false, false, 1.70, true,  0.20f},
    TimingCase{"DoublePitchHalfway",     1.0f, false, 2.0f, 1.0f, false, false, false, 0.40, true,  0.80f},
    TimingCase{"DoublePitchEndsEarly",   1.0f, false, 2.0f, 1.0f, false, false, false, 0.55, false, 0.0f},
    TimingCase{"PitchZeroHolds",         0.5f, false, 0.0f, 1.0f, false, false, false, 1.00, true,  0.0f},
    TimingCase{"TimeScaleZeroPlaysOn",   0.5f, false, 1.0f, 0.0f, false, false, false, 0.40, true,  0.40f},
    TimingCase{"SlowMotionPlaysOn",      0.5f, false, 1.0f, 0.2f, false, false, false, 0.55, false, 0.0f},
    TimingCase{"ListenerPauseHolds",     0.5f, false, 1.0f, 1.0f, true,  false, false, 1.00, true,  0.0f},
    TimingCase{"IgnoresListenerPause",   0.5f, false, 1.0f, 1.0f, true,  true,  false, 0.40, true,  0.40f},
    TimingCase{"SourcePauseHolds",       0.5f, false, 1.0f, 1.0f, false, false, true,  1.00, false, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

using Playback = SilentAudioTest;

TEST_F(Playback, OneShotsOverlapTheClipAndStopWithIt) {
    AudioSource* source = Source(ToneClip(2.0f));
    source->Play();
    runtime().RunSeconds(0.5);
    source->PlayOneShot(ToneClip(0.3f), 0.5f);
    source->PlayOneShot(ToneClip(0.3f));
    runtime().RunSeconds(0.2);
    // The clip and both one-shots are counted, as the 0.3 s shots are 0.2 s old; 0.3 s later just
    // the clip remains.
    EXPECT_EQ(audio_->mixer().playbackCount(), 3);
    EXPECT_NEAR(source->time(), 0.7f, kSlack);  // the clip went on
    runtime().RunSeconds(0.3);
    EXPECT_EQ(audio_->mixer().playbackCount(), 1);
    EXPECT_TRUE(source->isPlaying());

    source->PlayOneShot(ToneClip(0.3f));
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Stop ends the one-shot as well as the clip.
    EXPECT_EQ(audio_->mixer().playbackCount(), 0);
}

TEST_F(Playback, AOneShotAloneCountsAsPlaying) {
    // With no clip of its own, whatever isPlaying reports comes from the one-shot, which lasts
    // past 0.2 s but not 0.4 s.
    AudioSource* source = Source(nullptr);
    source->PlayOneShot(ToneClip(0.3f));
    runtime().RunSeconds(0.2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);  // time belongs to the source's own clip
    runtime().RunSeconds(0.2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Playback, PlayRestartsAndUnPauseResumes) {
    AudioSource* source = Source(ToneClip(2.0f));
    source->Play();
    runtime().RunSeconds(0.5);
    source->Pause();
    runtime().RunSeconds(0.5);
    source->UnPause();
    runtime().RunSeconds(0.25);
    // 0.5 s before the pause plus 0.25 s after it; the paused half second does not count.
    EXPECT_NEAR(source->time(), 0.75f, kSlack);
    source->SetTime(1.5f);
    EXPECT_FLOAT_EQ(source->time(), 1.5f);
    source->Play();
    runtime().RunSeconds(0.25);
    // Play starts again from 0 and not from the 1.5 s set above, and it replaces the running
    // playback instead of adding one.
    EXPECT_NEAR(source->time(), 0.25f, kSlack);
    EXPECT_EQ(audio_->mixer().playbackCount(), 1);
}

TEST_F(Playback, EnablingPlaysOnAwakeAndDisablingOrDestroyingStops) {
    GameObject* go = GameObject::Create("music");
    World::Get().BeginBatch();  // as content instantiation does: fields first, then awake
    auto* source = go->AddComponent<AudioSource>();
    source->clip = ToneClip(5.0f);
    World::Get().EndBatch();
    EXPECT_TRUE(source->isPlaying());

    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());

    Object::Destroy(go);
    runtime().RunFrames(2);
    // Asks the mixer and not the source, which no longer exists once its object is destroyed.
    EXPECT_EQ(audio_->mixer().playbackCount(), 0);
}

TEST_F(Playback, SilentClipsAndMissingClipsEndAtOnce) {
    WarningCounter warnings;
    // The warning expected below is logged here, when the empty bytes fail to decode; playing the
    // clip adds none.
    AudioSource* source = Source(AudioClip::FromBytes({}, "empty.wav"));
    source->Play();
    runtime().RunFrames(2);
    EXPECT_FALSE(source->isPlaying());
    source->clip = nullptr;
    source->Play();
    // No frame runs in between: without a clip, Play must not report playing even for a moment,
    // nor log a warning.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(warnings.messages.size(), 1u);  // the one about the clip
}

}  // namespace
}  // namespace Engine::Testing
