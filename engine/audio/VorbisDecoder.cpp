#include <cstring>
#include <memory>
#include <vector>

#include "engine/audio/ClipDecoders.h"
#include "engine/audio/OggStream.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace Engine {
namespace {
// Clips are decoded whole at load; a stream that decodes to more than this is refused rather
// than allowed to take the memory of the device.
constexpr double kMaxSeconds = 15.0 * 60.0;
// Far above any clip of that length; keeps every size the decoder derives well inside an int.
constexpr size_t kMaxBytes = 64u << 20;
// All of the decoder's memory comes from one arena: bounded whatever the file claims, and freed
// whole, also where the decoder's own error paths would leak. Real streams need about 200 KB.
constexpr int kDecoderArenaBytes = 2 << 20;

DecodeResult Fail(std::string why) { return {std::nullopt, std::move(why)}; }
}  // namespace

DecodeResult DecodeOggVorbis(std::span<const uint8_t> bytes) {
    if (bytes.size() > kMaxBytes) return Fail("larger than 64 MB");
    if (auto problem = CheckOggStream(bytes)) return Fail(*problem);
    std::vector<char> arena(kDecoderArenaBytes);
    stb_vorbis_alloc alloc{arena.data(), kDecoderArenaBytes};
    int error = 0;
    std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)> vorbis(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, &alloc), &stb_vorbis_close);
    if (!vorbis) return Fail("not a readable Ogg Vorbis stream (decoder error " + std::to_string(error) + ")");

    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (info.channels < 1 || info.channels > 2)
        return Fail(std::to_string(info.channels) + " channels: only mono and stereo are supported");
    PcmData pcm{info.channels, static_cast<int>(info.sample_rate), {}};
    const auto maxSamples = static_cast<size_t>(kMaxSeconds * info.sample_rate) * info.channels;
    short block[4096];
    while (int frames = stb_vorbis_get_samples_short_interleaved(vorbis.get(), info.channels, block, 4096)) {
        pcm.samples.insert(pcm.samples.end(), block, block + frames * info.channels);
        if (pcm.samples.size() > maxSamples) return Fail("longer than 15 minutes");
    }
    if (pcm.samples.empty()) return Fail("the Ogg stream holds no audio");
    return {std::move(pcm), {}};
}

}  // namespace Engine
