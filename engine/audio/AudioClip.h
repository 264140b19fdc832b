#pragma once
// A sound, decoded whole at load into interleaved 16-bit PCM (clips are short effects and music
// tracks of a minute or two, so no streaming is needed).
//
//   auto clip = Engine::AudioClip::FromBytes(fileBytes, "sounds/crash_01.wav");
//   source->PlayOneShot(clip);
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace Engine {

class AudioClip final : public Asset {
public:
    // samples: interleaved, channels (1 or 2) per frame.
    AudioClip(int channels, int frequency, std::vector<int16_t> samples);

    // A WAV or Ogg Vorbis file, told apart by its first bytes; the clip's path (and name) is set
    // from `name`. A file that cannot be decoded gives an empty silent clip and one warning
    // naming `name`, so broken content never stops the game.
    static std::shared_ptr<AudioClip> FromBytes(std::span<const uint8_t> bytes, std::string_view name);

    // Seconds.
    float length() const { return frequency_ > 0 ? static_cast<float>(samples()) / frequency_ : 0.0f; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Frames: samples per channel.
    int samples() const { return static_cast<int>(data_.size() / channels_); }
    std::span<const int16_t> data() const { return data_; }

private:
    int channels_;
    int frequency_;
    std::vector<int16_t> data_;
};

}  // namespace Engine
