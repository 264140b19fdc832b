#pragma once
// The audio engine system: opens the sound device (or runs silently, saying so once in the log),
// and at the end of every frame moves each playing sound on by the unscaled frame time and
// hands the device where the sources and the listener are.
//
//   auto audio = Engine::AudioSystem::Install(runtime, {Engine::AudioMode::Device});
//
// One at a time; it may outlive the Runtime or die before it.
#include <memory>

#include "engine/audio/AudioOptions.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

class Mixer;
class OpenAlDevice;

class AudioSystem final : public EngineSystem {
public:
    static std::unique_ptr<AudioSystem> Install(Runtime& runtime, AudioOptions options = {});
    static AudioSystem* Current();
    ~AudioSystem() override;

    // The mode in effect: Silent when the requested device did not open.
    AudioMode mode() const { return mode_; }
    Mixer& mixer() { return *mixer_; }

    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume) { masterVolume_ = volume; }
    bool listenerPaused() const { return listenerPaused_; }
    void SetListenerPaused(bool paused) { listenerPaused_ = paused; }

    void EndFrame() override;

private:
    AudioSystem(Runtime& runtime, const AudioOptions& options);

    Runtime* runtime_;
    AudioMode mode_;
    std::unique_ptr<OpenAlDevice> device_;
    std::unique_ptr<Mixer> mixer_;
    float masterVolume_ = 1.0f;
    bool listenerPaused_ = false;
};

}  // namespace Engine
