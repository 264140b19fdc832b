#pragma once
// Decoders of clip files into interleaved 16-bit PCM. The bytes come from outside and are
// treated as hostile: every size and offset is checked, and a file that does not hold what it
// claims is refused with a reason instead of being partly trusted.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

struct PcmData {
    int channels = 0;  // 1 or 2
    int frequency = 0;
    std::vector<int16_t> samples;  // interleaved, channels × frames
};

struct DecodeResult {
    std::optional<PcmData> pcm;
    std::string error;  // why pcm is empty
};

// RIFF/WAVE with 8- or 16-bit PCM, mono or stereo.
DecodeResult DecodeWav(std::span<const uint8_t> bytes);
// Ogg Vorbis, mono or stereo; a stream that does not end with a complete end-of-stream page
// counts as truncated.
DecodeResult DecodeOggVorbis(std::span<const uint8_t> bytes);

}  // namespace Engine
