/*
 * Keeps one live instance in main_ and lets static calls act on its two sources, so callers need
 * no reference to it. A volume travels through the stored preferences as well as the source. The
 * music is a routine that waits for its track to end and then asks PlayListRandom for a successor;
 * a loaded scene decides which list that chain starts with. Awake has to claim main_ before
 * OnEnable and Start run, since both compare against it.
 */
#include "game/match/AudioManager.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "game/boot/BootHooks.h"
#include "game/menu/PrefKeys.h"

namespace Quarlow::Projects::Ironhowl::Match {
namespace {

// The stored volume under key; the first read stores the instance's start value (without an
// instance, a volume never stored reads as 1).
float StoredVolume(std::string_view key, float AudioManager::*start) {
    // The start value is a field of the instance, so without one the key stays unset and a later
    // read can still store it.
    AudioManager* manager = AudioManager::main();
    if (manager && !Engine::Prefs::HasKey(key)) Engine::Prefs::SetFloat(key, manager->*start);
    return Engine::Prefs::GetFloat(key, 1.0f);
}

// The member pointer picks the source and store picks the matching preference. An empty source
// reference still lets the value be stored; a missing instance does not.
void SetSourceVolume(Engine::Ref<Engine::AudioSource> AudioManager::*source, float value, void (*store)(float)) {
    AudioManager* manager = AudioManager::main();
    if (!manager) return;
    if (Engine::AudioSource* s = (manager->*source).Get()) s->volume = value;
    store(value);
}

void PlayOnce(Engine::Ref<Engine::AudioSource> AudioManager::*source, const std::shared_ptr<Engine::AudioClip>& clip) {
    AudioManager* manager = AudioManager::main();
    if (!manager || !clip) return;
    if (Engine::AudioSource* s = (manager->*source).Get()) s->PlayOneShot(clip);
}

}  // namespace

AudioManager* AudioManager::main() { return main_.Get(); }

float AudioManager::VolumeSound() { return StoredVolume(PrefKeys::SoundVolume, &AudioManager::startSound); }
void AudioManager::VolumeSound(float value) { Engine::Prefs::SetFloat(PrefKeys::SoundVolume, value); }
float AudioManager::VolumeMusic() { return StoredVolume(PrefKeys::MusicVolume, &AudioManager::startMusic); }
void AudioManager::VolumeMusic(float value) { Engine::Prefs::SetFloat(PrefKeys::MusicVolume, value); }

void AudioManager::SetSoundVolume(float value) {
    // VolumeSound names two overloads; the parameter type void (*)(float) selects the setter.
    SetSourceVolume(&AudioManager::sourceSound, value, &AudioManager::VolumeSound);
}
void AudioManager::SetMusicVolume(float value) {
    SetSourceVolume(&AudioManager::sourceMusic, value, &AudioManager::VolumeMusic);
}

void AudioManager::PlaySound(const std::shared_ptr<Engine::AudioClip>& clip) {
    PlayOnce(&AudioManager::sourceSound, clip);
}
void AudioManager::PlayMusic(const std::shared_ptr<Engine::AudioClip>& clip) {
    PlayOnce(&AudioManager::sourceMusic, clip);
}

void AudioManager::PlayButton() {
    if (AudioManager* manager = main()) PlaySound(manager->clipButton);
}

void AudioManager::PlayListRandom(const Clips& clips) {
    AudioManager* manager = main();
    if (!manager) return;
    // The earlier routine waits on the same source, so left running it would start a track of its
    // own once the source falls silent.
    manager->StopRoutine(manager->playListRoutine);
    if (clips.empty()) {
        Engine::Debug::LogWarning("AudioManager: the playlist has no clips; the music stops");
        if (manager->sourceMusic) manager->sourceMusic->Stop();
        return;
    }
    const auto& clip = clips[static_cast<size_t>(manager->DrawTrack(static_cast<int>(clips.size())))];
    manager->playListRoutine = manager->StartRoutine(manager->PlayListNumerator(clip, clips));
}

// Clip and list come by value because the coroutine's frame must keep them across its waits, long
// after the starting call has returned.
Engine::Routine AudioManager::PlayListNumerator(std::shared_ptr<Engine::AudioClip> clip, Clips clips) {
    if (!sourceMusic) co_return;
    if (sourceMusic->isPlaying()) sourceMusic->Stop();
    sourceMusic->clip = std::move(clip);
    sourceMusic->Play();
    // Waiting before testing puts a frame between starting a track and asking whether it still
    // plays. The source is checked again each time, as it may be gone by then.
    do co_await Engine::NextFrame{};
    while (sourceMusic && sourceMusic->isPlaying());
    if (sourceMusic) PlayListRandom(clips);
}

// Lends the shared generator the playlist's state for one draw, saves the advanced state, then
// puts the game's state back. The count must be above 0, which PlayListRandom ensures by returning
// early on an empty list.
int AudioManager::DrawTrack(int count) {
    const Engine::Random::State game = Engine::Random::GetState();
    Engine::Random::SetState(playlistRandom_);
    const int index = Engine::Random::Range(0, count);
    playlistRandom_ = Engine::Random::GetState();
    Engine::Random::SetState(game);
    return index;
}

void AudioManager::Awake() {
    if (main() && main() != this) {
        Engine::Object::Destroy(this);
        return;
    }
    main_ = this;
    gameObject()->DontDestroyOnLoad();
    // Tracks end on the audio clock, which runs in real time in a window: drawing the next one from
    // the game's generator would shift a seeded run's sequence at an unrepeatable frame. The
    // playlist's stream starts from the game's state (so a seed repeats the music too) without
    // advancing it.
    playlistRandom_ = Engine::Random::GetState();
    // Without this change the playlist's stream would repeat the very numbers the game is about to
    // draw.
    for (std::uint32_t& word : playlistRandom_.s) word ^= 0xA5A5A5A5u;
    // The boot's scene buttons cannot reach this module; they click through the hook.
    BootHooks::AudioManager.PlayButton.handler = &AudioManager::PlayButton;
}

void AudioManager::OnEnable() {
    if (main() != this) return;
    sceneLoadedListener_ =
        Engine::SceneManager::AddSceneLoadedListener([this](Engine::Scene& scene) { OnSceneLoaded(scene); });
}

void AudioManager::OnDisable() {
    // Zero stands for no registration, as on a duplicate, whose OnEnable returns before adding a
    // listener.
    if (sceneLoadedListener_ == 0) return;
    Engine::SceneManager::RemoveSceneLoadedListener(sceneLoadedListener_);
    sceneLoadedListener_ = 0;
}

void AudioManager::Start() {
    if (main() != this) return;
    // The getter supplies the stored or start value and the setter copies it into the source, so
    // the preference wins over the volume set in the scene.
    SetSoundVolume(VolumeSound());
    SetMusicVolume(VolumeMusic());
}

void AudioManager::OnSceneLoaded(const Engine::Scene& scene) {
    // Other scene names leave the current playlist running.
    if (scene.name() == "Menu") PlayListRandom(clipsMenu);
    else if (scene.name() == "Game") PlayListRandom(clipsGame);
}

}  // namespace Quarlow::Projects::Ironhowl::Match
