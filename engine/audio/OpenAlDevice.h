#pragma once
// The OpenAL Soft device: one context, a fixed set of voices (AL sources, listener-relative, no
// OpenAL attenuation: the mixer computes gain and direction) and one buffer per clip played.
// Main thread only.
#include <alc.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioOptions.h"
#include "engine/audio/VoiceParams.h"

namespace Engine {

class AudioClip;

class OpenAlDevice {
public:
    // nullptr, with the reason in `error`, when no device opens.
    static std::unique_ptr<OpenAlDevice> Open(const AudioOptions& options, std::string& error);
    ~OpenAlDevice();
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    const std::string& name() const { return name_; }
    int voiceCount() const { return static_cast<int>(voices_.size()); }

    void Start(int voice, const std::shared_ptr<const AudioClip>& clip, int frame, const VoiceParams& params);
    void Set(int voice, const VoiceParams& params);
    void Seek(int voice, int frame);
    void Stop(int voice);
    void SetMasterGain(float gain);

private:
    OpenAlDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void DropBuffersOfDeadClips();
    void DeliverCapture();

    ALCdevice* device_;
    ALCcontext* context_;
    std::string name_;
    std::vector<unsigned> voices_;
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned id;
    };
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::filesystem::path captureFile_;  // CaptureWave: written by OpenAL, moved to wavePath_ at close
    std::filesystem::path wavePath_;
};

}  // namespace Engine
