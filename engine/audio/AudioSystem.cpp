/*
 * Owns the sound device and the mixer, and drives both once per frame from EndFrame. Install
 * creates the single instance, registers it with the Runtime and publishes it through Current,
 * which sources and listeners use. When no device is open the mixer gets a null device and is
 * still updated, so sounds keep time silently.
 */
#include "engine/audio/AudioSystem.h"

#include <stdexcept>

#include "engine/audio/AudioListener.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

namespace Engine {
namespace {
AudioSystem* g_current = nullptr;

ListenerPose PoseOf(const AudioListener* listener) {
    // With no listener, the default pose is used.
    if (!listener) return {};
    return {listener->transform()->position(), listener->transform()->rotation()};
}
}  // namespace

std::unique_ptr<AudioSystem> AudioSystem::Install(Runtime& runtime, AudioOptions options) {
    if (g_current) throw std::logic_error("only one Engine::AudioSystem may exist at a time");
    std::unique_ptr<AudioSystem> system(new AudioSystem(runtime, options));
    runtime.AddSystem(system.get());
    g_current = system.get();
    return system;
}

AudioSystem* AudioSystem::Current() { return g_current; }

AudioSystem::AudioSystem(Runtime& runtime, const AudioOptions& options) : runtime_(&runtime), mode_(options.mode) {
    if (mode_ == AudioMode::Silent) {
        Debug::Log("audio: silent mode, no sound device opened");
    } else {
        std::string error;
        device_ = OpenAlDevice::Open(options, error);
        if (device_) {
            Debug::Log("audio: OpenAL device '" + device_->name() + "' with " + std::to_string(device_->voiceCount()) +
                       " voices");
        } else {
            Debug::LogWarning("audio: no sound (" + error + "); running silently");
            // Records the fallback so that mode() reports what is in effect, not what was
            // requested.
            mode_ = AudioMode::Silent;
        }
    }
    mixer_ = std::make_unique<Mixer>(device_.get());
}

AudioSystem::~AudioSystem() {
    // Compares addresses before touching runtime_, because the Runtime may already have been
    // destroyed.
    if (Runtime::Current() == runtime_) runtime_->RemoveSystem(this);
    mixer_.reset();  // its voices go before the device
    device_.reset();
    g_current = nullptr;
}

void AudioSystem::EndFrame() {
    if (device_) device_->SetMasterGain(masterVolume_);
    // Unscaled time keeps sounds moving while the game's time scale is zero.
    mixer_->Update(Time::unscaledDeltaTime(), PoseOf(AudioListener::Active()), listenerPaused_);
}

}  // namespace Engine
