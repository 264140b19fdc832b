/*
 * Picks a decoder by the leading bytes of a sound file and wraps the resulting PCM in a clip.
 * Undecodable input still yields a clip, with no samples, so callers of FromBytes need no null
 * check.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/audio/ClipDecoders.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {
constexpr int kSilenceFrequency = 44100;

DecodeResult Decode(std::span<const uint8_t> bytes) {
    // The size test comes first so that memcmp never reads past a file shorter than four bytes.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return DecodeWav(bytes);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return DecodeOggVorbis(bytes);
    return {std::nullopt, "neither a WAV nor an Ogg Vorbis file"};
}
}  // namespace

AudioClip::AudioClip(int channels, int frequency, std::vector<int16_t> samples)
    : channels_(channels), frequency_(frequency), data_(std::move(samples)) {
    if (channels_ < 1 || channels_ > 2 || frequency_ <= 0)
        throw std::invalid_argument("an audio clip has 1 or 2 channels and a positive frequency");
    // Drops an incomplete last frame: 7 stereo samples become 6, or 3 frames. The channel check
    // above must run first, since zero channels would divide by zero here.
    data_.resize(data_.size() - data_.size() % channels_);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::span<const uint8_t> bytes, std::string_view name) {
    DecodeResult decoded = Decode(bytes);
    std::shared_ptr<AudioClip> clip;
    if (decoded.pcm) {
        clip = std::make_shared<AudioClip>(decoded.pcm->channels, decoded.pcm->frequency, std::move(decoded.pcm->samples));
    } else {
        Debug::LogWarning("audio clip '" + std::string(name) + "' could not be decoded (" + decoded.error +
                          "); it plays as silence");
        clip = std::make_shared<AudioClip>(1, kSilenceFrequency, std::vector<int16_t>{});
    }
    clip->SetPath(std::string(name));
    return clip;
}

}  // namespace Engine
