/*
 * Owns the OpenAL device and context, a pool of AL sources addressed by voice index, and a cache
 * of AL buffers filled when a clip is first started. Open builds all of it or returns nullptr with
 * a reason; the destructor takes it down in reverse and then moves a captured mix to its
 * destination. Voice indices are not checked: callers must pass 0 to voiceCount() - 1.
 */
#include "engine/audio/OpenAlDevice.h"

#include <al.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/OpenAlDrivers.h"
#include "engine/core/Log.h"

namespace Engine {

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open(const AudioOptions& options, std::string& error) {
    std::filesystem::path captureFile;
    // Must come before the first OpenAL call, since it sets the environment that the library reads
    // when it starts.
    if (!PrepareOpenAlDrivers(options.mode, captureFile, error)) return nullptr;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "OpenAL could not open a playback device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "OpenAL could not create a context on its device";
        return nullptr;
    }
    // From here on the destructor does the cleanup, also on the early return below; until now each
    // failure had to close things by hand.
    std::unique_ptr<OpenAlDevice> self(new OpenAlDevice(device, context));
    self->name_ = alcGetString(device, ALC_DEVICE_SPECIFIER);
    if (options.mode == AudioMode::CaptureWave) {
        self->captureFile_ = captureFile;
        self->wavePath_ = options.wavePath;
    }
    alDistanceModel(AL_NONE);
    // Clears any earlier error, so the check in the loop speaks only for alGenSources.
    alGetError();
    for (int i = 0; i < options.voiceLimit; ++i) {
        ALuint id = 0;
        alGenSources(1, &id);
        if (alGetError() != AL_NO_ERROR) break;  // the device gives fewer voices than asked for
        alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
        self->voices_.push_back(id);
    }
    if (self->voices_.empty()) {
        error = "OpenAL gave no voices";
        return nullptr;
    }
    return self;
}

OpenAlDevice::~OpenAlDevice() {
    // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached
    // to a source.
    alDeleteSources(static_cast<ALsizei>(voices_.size()), voices_.data());
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);  // the wave backend completes its file here
    DeliverCapture();
}

void OpenAlDevice::DeliverCapture() {
    if (captureFile_.empty() || wavePath_.empty()) return;
    std::error_code ec;
    if (wavePath_.has_parent_path()) std::filesystem::create_directories(wavePath_.parent_path(), ec);
    std::filesystem::rename(captureFile_, wavePath_, ec);
    if (ec) {  // another file system: copy instead
        ec.clear();
        std::filesystem::copy_file(captureFile_, wavePath_, std::filesystem::copy_options::overwrite_existing, ec);
        std::filesystem::remove(captureFile_);
    }
    if (ec) Debug::LogError("audio: the captured mix could not be written to " + wavePath_.string() + ": " + ec.message());
}

// The order matters: a source must be stopped before its buffer can change, the offset applies to
// the attached buffer, and gain and direction are set before the first sample is heard.
void OpenAlDevice::Start(int voice, const std::shared_ptr<const AudioClip>& clip, int frame, const VoiceParams& params) {
    const ALuint id = voices_[voice];
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    Set(voice, params);
    alSourcei(id, AL_SAMPLE_OFFSET, frame);
    alSourcePlay(id);
}

// Leaves the play offset alone, so the mixer can call it each frame on a running voice without a
// jump.
void OpenAlDevice::Set(int voice, const VoiceParams& params) {
    const ALuint id = voices_[voice];
    alSourcef(id, AL_GAIN, params.gain);
    alSourcef(id, AL_PITCH, params.pitch);
    alSource3f(id, AL_POSITION, params.direction.x, params.direction.y, params.direction.z);
    alSourcei(id, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
}

void OpenAlDevice::Seek(int voice, int frame) { alSourcei(voices_[voice], AL_SAMPLE_OFFSET, frame); }

void OpenAlDevice::Stop(int voice) {
    alSourceStop(voices_[voice]);
    alSourcei(voices_[voice], AL_BUFFER, 0);  // lets the clip's buffer go when the clip does
}

void OpenAlDevice::SetMasterGain(float gain) { alListenerf(AL_GAIN, gain); }

unsigned OpenAlDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    // The address alone does not identify a clip, since a new one may be allocated where a dead
    // one was; the weak pointer tells them apart.
    if (auto it = buffers_.find(clip.get()); it != buffers_.end() && !it->second.clip.expired()) return it->second.id;
    DropBuffersOfDeadClips();  // also clears an entry whose address a new clip now has
    ALuint id = 0;
    alGenBuffers(1, &id);
    const auto data = clip->data();
    // alBufferData copies the samples, so the buffer does not depend on the clip's memory
    // afterwards.
    alBufferData(id, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data.data(),
                 static_cast<ALsizei>(data.size_bytes()), clip->frequency());
    buffers_[clip.get()] = {clip, id};
    return id;
}

// Runs only when a clip needs a new buffer, so a dead clip's buffer may linger until then.
void OpenAlDevice::DropBuffersOfDeadClips() {
    std::erase_if(buffers_, [](auto& entry) {
        if (!entry.second.clip.expired()) return false;
        alDeleteBuffers(1, &entry.second.id);
        return true;
    });
}

}  // namespace Engine
