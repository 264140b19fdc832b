/*
 * Passes each playback request to the current system's Mixer, which holds the playing state; the
 * component itself stores only settings. Starting a sound goes through MixerToStart, which checks
 * the source and warns, while stopping, pausing and queries use MixerIfAny and quietly do nothing,
 * or report false or 0, without a system.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {
// The mixer to start a sound on, or nullptr (with a warning) when the source cannot play.
Mixer* MixerToStart(const AudioSource& source) {
    if (!source.isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource on '" + source.name() + "' cannot play while it is disabled or inactive");
        return nullptr;
    }
    if (AudioSystem* system = AudioSystem::Current()) return &system->mixer();
    // Static, so a missing system is reported once per process, whereas the warning for a disabled
    // source repeats on every attempt.
    static bool warned = false;
    if (!warned) Debug::LogWarning("audio: a sound was played with no AudioSystem installed; nothing plays");
    warned = true;
    return nullptr;
}
Mixer* MixerIfAny() { return AudioSystem::Current() ? &AudioSystem::Current()->mixer() : nullptr; }
}  // namespace

void AudioSource::Play() {
    if (!clip) return;
    // The final false marks the source's main clip, at unscaled volume; PlayOneShot passes true
    // with its own scale.
    if (Mixer* mixer = MixerToStart(*this)) mixer->Play(*this, clip, 1.0f, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    if (Mixer* mixer = MixerToStart(*this)) mixer->Play(*this, std::move(oneShot), volumeScale, true);
}

void AudioSource::Stop() {
    if (Mixer* mixer = MixerIfAny()) mixer->Stop(*this);
}
void AudioSource::Pause() {
    if (Mixer* mixer = MixerIfAny()) mixer->SetPaused(*this, true);
}
void AudioSource::UnPause() {
    if (Mixer* mixer = MixerIfAny()) mixer->SetPaused(*this, false);
}

bool AudioSource::isPlaying() const {
    Mixer* mixer = MixerIfAny();
    return mixer && mixer->IsPlaying(*this);
}

float AudioSource::time() const {
    Mixer* mixer = MixerIfAny();
    return mixer ? static_cast<float>(mixer->Position(*this)) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (Mixer* mixer = MixerIfAny()) mixer->Seek(*this, seconds);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}
// Destroying disables first; the mixer also drops sounds of sources that are gone.
void AudioSource::OnDisable() { Stop(); }

}  // namespace Engine
