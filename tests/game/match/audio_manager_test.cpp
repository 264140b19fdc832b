// The audio service in a headless runtime with a silent audio system: stored volumes, interface
// sounds, the playlists that follow scene loads, and the instance that outlives its scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "game/match/AudioManager.h"
#include "game/menu/PrefKeys.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace Quarlow::Projects::Ironhowl::Match {
namespace {

using Engine::Testing::ToneClip;
using ::testing::Contains;
namespace PrefKeys = Ironhowl::PrefKeys;

// Runs AudioManager on a runtime with a silent audio system, keeping preferences in a scratch
// folder. The constructor installs the audio system, registers three empty scenes, opens the
// preferences and seeds the random generator, all before a test builds a manager. Build returns a
// manager that is awake but not started; Make adds the frame in which Start runs, after which the
// stored volumes have reached the sources. Scene changes then move the music between the menu and
// game lists, and the tests tell the lists apart by clip pointer.
class AudioManagerTest : public Testing::ServicesTest {
protected:
    AudioManagerTest() : audio_(Engine::AudioSystem::Install(*runtime_, {Engine::AudioMode::Silent})) {
        for (const char* name : {"Menu", "Game", "Other"})
            Engine::SceneManager::RegisterScene(name, [](Engine::Scene&) {});
        const char* base = std::getenv("IRONHOWL_TEST_TMP");
        // The process id keeps test processes running side by side out of each other's stored
        // volumes.
        prefsDir_ = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
                    ("audio-manager-" + std::to_string(::getpid()));
        // A folder left behind by an earlier run with the same id would make a first-run case find
        // stored volumes.
        std::filesystem::remove_all(prefsDir_);
        Engine::Prefs::Open(prefsDir_);
        // The draws start from the same state in each test, so a check that needs every clip to
        // come up does not vary from run to run.
        Engine::Random::InitState(7);
    }
    // The preferences close before their folder is deleted. The audio system goes after this body
    // but before the base fixture's members, because derived members are destroyed first.
    ~AudioManagerTest() override {
        Engine::Prefs::Close();
        std::filesystem::remove_all(prefsDir_);
    }

    // As a scene would make it: fields set before it wakes up.
    AudioManager* Build(float startSound = 1.0f, float startMusic = 1.0f) {
        Engine::World::Get().BeginBatch();
        Engine::GameObject* go = Engine::GameObject::Create("AudioManager");
        auto* manager = go->AddComponent<AudioManager>();
        // Each pass fills one of the two fields with its own source on the same object, so sounds
        // and music can be checked separately.
        for (auto* source : {&manager->sourceSound, &manager->sourceMusic}) {
            auto* s = go->AddComponent<Engine::AudioSource>();
            s->playOnAwake = false;
            *source = s;
        }
        manager->startSound = startSound;
        manager->startMusic = startMusic;
        manager->clipButton = click_;
        manager->clipsMenu = menu_;
        manager->clipsGame = game_;
        // The manager wakes here with every field in place and can already be reached through
        // main(). Start still waits for a frame.
        Engine::World::Get().EndBatch();
        return manager;
    }
    AudioManager* Make(float startSound = 1.0f, float startMusic = 1.0f) {
        AudioManager* manager = Build(startSound, startMusic);
        Frames(1);  // Start
        return manager;
    }
    // Goes through main() so that it follows the current instance; there must be one, as nothing
    // checks for null.
    Engine::AudioSource& Music() { return *AudioManager::main()->sourceMusic; }

    std::unique_ptr<Engine::AudioSystem> audio_;
    std::filesystem::path prefsDir_;
    std::shared_ptr<Engine::AudioClip> click_ = ToneClip(0.05f);
    // Every clip is a separate object and the two lists share none, so finding the current clip in
    // a list proves where it came from. The short lengths let many clips end within a few seconds.
    AudioManager::Clips menu_{ToneClip(0.1f), ToneClip(0.15f)};
    AudioManager::Clips game_{ToneClip(0.1f), ToneClip(0.2f), ToneClip(0.25f)};
};

// An empty optional leaves the key unwritten, so the start value is expected instead.
struct VolumeCase {
    const char* name;
    float startSound, startMusic;
    std::optional<float> storedSound, storedMusic;
    float sound, music;  // what reads give, are stored as and the sources get at start
};

// GoogleTest finds this by the argument's namespace and prints the case's name instead of its raw
// bytes.
void PrintTo(const VolumeCase& c, std::ostream* out) { *out << c.name; }

class StartVolumes : public AudioManagerTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(StartVolumes, FirstReadsStoreTheStartValuesAndStoredVolumesReachTheSources) {
    const VolumeCase& c = GetParam();
    if (c.storedSound) Engine::Prefs::SetFloat(PrefKeys::SoundVolume, *c.storedSound);
    if (c.storedMusic) Engine::Prefs::SetFloat(PrefKeys::MusicVolume, *c.storedMusic);
    AudioManager* manager = Build(c.startSound, c.startMusic);
    EXPECT_FLOAT_EQ(AudioManager::VolumeSound(), c.sound);
    EXPECT_FLOAT_EQ(AudioManager::VolumeMusic(), c.music);
    // Stored by the read itself, before the manager has started.
    EXPECT_FLOAT_EQ(Engine::Prefs::GetFloat(PrefKeys::SoundVolume, -1.0f), c.sound);
    // No case expects the fallback of -1, so a key that was never stored cannot pass.
    EXPECT_FLOAT_EQ(Engine::Prefs::GetFloat(PrefKeys::MusicVolume, -1.0f), c.music);
    Frames(1);
    EXPECT_FLOAT_EQ(manager->sourceSound->volume, c.sound);
    EXPECT_FLOAT_EQ(manager->sourceMusic->volume, c.music);
}

// OneStored mixes both paths: the sound has no key and takes its start value 0.5, while the
// music's stored 0 wins over its start value 0.3. A stored zero therefore counts as a value, not
// as missing.
INSTANTIATE_TEST_SUITE_P(Cases, StartVolumes, ::testing::Values(
    VolumeCase{"FirstRunDefaults", 1.0f, 1.0f, {}, {}, 1.0f, 1.0f},
    VolumeCase{"FirstRunSceneValues", 0.4f, 0.6f, {}, {}, 0.4f, 0.6f},
    VolumeCase{"StoredWin", 1.0f, 1.0f, 0.2f, 0.9f, 0.2f, 0.9f},
    VolumeCase{"OneStored", 0.5f, 0.3f, {}, 0.0f, 0.5f, 0.0f}),
    [](const auto& info) { return info.param.name; });

TEST_F(AudioManagerTest, SettersChangeTheSourceAndTheStoredValue) {
    AudioManager* manager = Make();
    // The two values differ from each other and from the start value 1, so a setter that reached
    // the wrong source or key would show.
    AudioManager::SetSoundVolume(0.25f);
    AudioManager::SetMusicVolume(0.75f);
    EXPECT_FLOAT_EQ(manager->sourceSound->volume, 0.25f);
    EXPECT_FLOAT_EQ(manager->sourceMusic->volume, 0.75f);
    EXPECT_FLOAT_EQ(AudioManager::VolumeSound(), 0.25f);
    EXPECT_FLOAT_EQ(AudioManager::VolumeMusic(), 0.75f);
}

TEST_F(AudioManagerTest, PlayButtonPlaysTheClickAndMissingClipsPlayNothing) {
    AudioManager* manager = Make();
    // The null clips come first, while both sources are still idle; after the click, isPlaying
    // could not tell whether they had started something.
    AudioManager::PlaySound(nullptr);
    AudioManager::PlayMusic(nullptr);
    EXPECT_FALSE(manager->sourceSound->isPlaying());
    EXPECT_FALSE(manager->sourceMusic->isPlaying());
    AudioManager::PlayButton();
    EXPECT_TRUE(manager->sourceSound->isPlaying());
    EXPECT_FALSE(manager->sourceMusic->isPlaying());  // interface sounds stay off the music
    Seconds(0.1);
    EXPECT_FALSE(manager->sourceSound->isPlaying());  // a one-shot: it ends with the click

    manager->clipButton = nullptr;
    AudioManager::PlayButton();
    EXPECT_FALSE(manager->sourceSound->isPlaying());
}

TEST_F(AudioManagerTest, WithoutAnInstanceEverythingIsANoOpAndNothingIsStored) {
    AudioManager::PlayButton();
    AudioManager::SetMusicVolume(0.1f);
    AudioManager::PlayListRandom(menu_);
    // Without a manager the read falls back to 1 and stores nothing, whereas with one the first
    // read stores the start value.
    EXPECT_FLOAT_EQ(AudioManager::VolumeSound(), 1.0f);
    EXPECT_FALSE(Engine::Prefs::HasKey(PrefKeys::SoundVolume));
    EXPECT_FALSE(Engine::Prefs::HasKey(PrefKeys::MusicVolume));
}

// Which list the music comes from after each scene load.
TEST_F(AudioManagerTest, MenuAndGameLoadsSwitchTheListAtOnceOtherScenesLeaveTheMusicAlone) {
    Make();
    struct Step {
        const char* scene;
        const AudioManager::Clips* list;
    };
    // Game comes twice in a row to cover reloading the same scene, and Menu comes last to cover
    // the way back.
    for (const Step& step : {Step{"Menu", &menu_}, Step{"Game", &game_}, Step{"Game", &game_}, Step{"Menu", &menu_}}) {
        ChangeScene(step.scene);
        EXPECT_TRUE(Music().isPlaying()) << step.scene;
        EXPECT_THAT(*step.list, Contains(Music().clip)) << step.scene;
    }
    const auto before = Music().clip;
    const float at = Music().time();
    ChangeScene("Other");
    EXPECT_EQ(Music().clip, before);
    EXPECT_GT(Music().time(), at);  // not restarted
}

class PlaylistTimeScale : public AudioManagerTest, public ::testing::WithParamInterface<float> {};

TEST_P(PlaylistTimeScale, AnEndedClipStartsAnotherFromTheSameListEvenWhilePaused) {
    Make();
    ChangeScene("Menu");
    ChangeScene("Game");  // the menu list's routine must be gone
    // At scale 0 game time stands still, yet the clips must go on ending and handing over.
    Engine::Time::SetTimeScale(GetParam());
    std::set<const Engine::AudioClip*> played;
    for (int frame = 0; frame < 180; ++frame) {  // 3 s: a dozen or so clips
        Frames(1);
        // Looking once a frame misses no clip: 3 s over 180 frames is 1/60 s each, and the
        // shortest clip, 0.1 s, spans six of them.
        played.insert(Music().clip.get());
    }
    // The scale is global, so it is put back before the check.
    Engine::Time::SetTimeScale(1.0f);
    std::set<const Engine::AudioClip*> list;
    for (const auto& clip : game_) list.insert(clip.get());
    EXPECT_EQ(played, list);  // each of them came up, and nothing else
}

INSTANTIATE_TEST_SUITE_P(Scales, PlaylistTimeScale, ::testing::Values(1.0f, 0.0f));

TEST_F(AudioManagerTest, AnEmptyListStopsTheMusicWithAWarning) {
    Testing::LogCapture log;
    AudioManager* manager = Make();
    manager->clipsGame.clear();
    ChangeScene("Menu");
    // The music has to be playing first, or the silence after the next load would prove nothing.
    ASSERT_TRUE(Music().isPlaying());
    ChangeScene("Game");
    EXPECT_FALSE(Music().isPlaying());
    // Half a second outlasts the longest menu clip, 0.15 s, so a menu routine still running would
    // have started another by now. It also gives a repeated warning time to show up in the count.
    Seconds(0.5);
    EXPECT_FALSE(Music().isPlaying());
    const auto entries = log.Entries();
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const auto& e) { return e.type == Engine::LogType::Warning; }),
              1);
}

TEST_F(AudioManagerTest, TheFirstInstanceSurvivesSceneChangesAndLaterOnesRemoveThemselves) {
    AudioManager* first = Make();
    ChangeScene("Menu");
    // A Ref turns false once its object is destroyed, so it can be tested after the duplicate is
    // gone, where a raw pointer would dangle.
    Engine::Ref<AudioManager> second(Build());  // the next scene's own copy
    EXPECT_EQ(AudioManager::main(), first);
    EXPECT_TRUE(first->gameObject()->survivesSceneChanges());
    ChangeScene("Game");
    ChangeScene("Menu");
    EXPECT_FALSE(second);
    ASSERT_EQ(AudioManager::main(), first);
    EXPECT_THAT(menu_, Contains(Music().clip));  // and it still follows the loads
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Match
