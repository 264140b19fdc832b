/*
 * Tracks enabled listeners in a static list and forwards master volume and pause to the current
 * AudioSystem. Without a system, the setters drop their value.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Mathf.h"

namespace Engine {
namespace {
std::vector<AudioListener*>& Enabled() {
    static std::vector<AudioListener*> listeners;  // in the order they were enabled
    return listeners;
}
}  // namespace

float AudioListener::volume() { return AudioSystem::Current() ? AudioSystem::Current()->masterVolume() : 1.0f; }
void AudioListener::SetVolume(float volume) {
    if (AudioSystem* system = AudioSystem::Current()) system->SetMasterVolume(Mathf::Clamp01(volume));
}
bool AudioListener::pause() { return AudioSystem::Current() && AudioSystem::Current()->listenerPaused(); }
void AudioListener::SetPause(bool paused) {
    if (AudioSystem* system = AudioSystem::Current()) system->SetListenerPaused(paused);
}

// The newest entry wins: enable A, then B, and B hears; disable B and A takes over again.
AudioListener* AudioListener::Active() { return Enabled().empty() ? nullptr : Enabled().back(); }

void AudioListener::OnEnable() { Enabled().push_back(this); }
// Erases by pointer wherever it stands, leaving no dangling entry.
void AudioListener::OnDisable() { std::erase(Enabled(), this); }

}  // namespace Engine
