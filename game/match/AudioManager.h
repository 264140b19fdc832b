#pragma once
// The game's music and interface-sound service, alive for the whole run: the first instance
// becomes `main` and keeps its object through scene changes, later ones (from later scenes)
// remove themselves. It plays interface sounds on `sourceSound`, a random playlist on
// `sourceMusic` (the menu list once "Menu" has loaded, the match list once "Game" has), and
// keeps both volumes in the stored preferences, where the start values are stored on first read.
// The game's instance comes with the first scene ("Launcher", beside the loading screen), its
// clips from the built-in resources; the boot's scene buttons reach its click through BootHooks.
//
//   AudioManager::PlayButton();          // after every button's action
//   AudioManager::SetMusicVolume(0.5f);  // the settings slider
//
// Every operation is static and does nothing without `main`.
#include <memory>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

namespace Engine {
class Scene;
}

namespace Quarlow::Projects::Ironhowl::Match {

class AudioManager final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(AudioManager)
    using Clips = std::vector<std::shared_ptr<Engine::AudioClip>>;

    float startSound = 1.0f;
    float startMusic = 1.0f;
    Engine::Ref<Engine::AudioSource> sourceSound;
    Engine::Ref<Engine::AudioSource> sourceMusic;
    std::shared_ptr<Engine::AudioClip> clipButton;
    Clips clipsMenu;
    Clips clipsGame;
    Engine::RoutineHandle playListRoutine;

    // The live instance, or null.
    static AudioManager* main();

    // Stored volumes 0..1; reading one that was never stored stores the start value first.
    static float VolumeSound();
    static void VolumeSound(float value);
    static float VolumeMusic();
    static void VolumeMusic(float value);
    // Set the source's volume and store it.
    static void SetSoundVolume(float value);
    static void SetMusicVolume(float value);

    // Plays clip once on the source, over whatever plays there; nothing without a clip.
    static void PlaySound(const std::shared_ptr<Engine::AudioClip>& clip);
    static void PlayMusic(const std::shared_ptr<Engine::AudioClip>& clip);
    static void PlayButton();

    // Replaces the running playlist with a random clip of clips, then another when it ends, and
    // so on; an empty list stops the music.
    static void PlayListRandom(const Clips& clips);
    Engine::Routine PlayListNumerator(std::shared_ptr<Engine::AudioClip> clip, Clips clips);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnSceneLoaded(const Engine::Scene& scene);
    // Uniform in [0, count), from the playlist's own random stream.
    int DrawTrack(int count);

    static inline Engine::Ref<AudioManager> main_;
    int sceneLoadedListener_ = 0;
    Engine::Random::State playlistRandom_{};
};

}  // namespace Quarlow::Projects::Ironhowl::Match
