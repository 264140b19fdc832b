#pragma once
// A sound emitter on a scene object. It follows its Transform every frame; what it plays keeps
// time on the engine's unscaled clock, so a paused or slowed game (time scale) does not stop or
// slow it, and headless runs report the same isPlaying and time as a run with a device.
//
//   auto* engine = car->AddComponent<Engine::AudioSource>();
//   engine->clip = engineLoop; engine->loop = true; engine->spatialBlend = 1.0f;
//   engine->Play();
//   engine->pitch = 1.6f;                 // read every frame
//   engine->PlayOneShot(crashClip, 0.8f); // overlaps, does not cut the loop
//
// Stereo clips play unpanned (OpenAL positions mono sounds only); they still fade with distance.
#include <memory>

#include "engine/assets/Registry.h"
#include "engine/audio/AudioClip.h"
#include "engine/runtime/Component.h"

namespace Engine {

class AudioSource final : public Component {
public:
    IRONHOWL_COMPONENT(AudioSource)

    // Settings, read every frame. A new clip takes effect at the next Play.
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;         // 0 … 1
    float pitch = 1.0f;          // playback speed, 0 … 3; 0 holds the sound where it is
    bool loop = false;
    bool playOnAwake = true;     // plays `clip` whenever the component becomes enabled
    bool mute = false;           // keeps playing, unheard
    float spatialBlend = 0.0f;   // 0 = 2D, 1 = fully positional
    float minDistance = 1.0f;    // full volume within it; 0 is silent (see DistanceGain)
    float maxDistance = 500.0f;  // no further fading beyond it
    int priority = 128;          // 0 most important … 256 least; decides who keeps a voice
    bool ignoreListenerPause = false;  // plays on through AudioListener::SetPause(true)

    // Starts `clip` from the beginning (restarting it if it plays).
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once alongside whatever this source plays, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    // The clip or a one-shot is sounding (or keeping time while its voice is taken or the listener
    // is paused); false while paused and after a non-looping clip has ended.
    bool isPlaying() const;
    // Seconds into the clip started by Play; 0 when it is not playing.
    float time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
