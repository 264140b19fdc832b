/*
 * Turns the bytes of a WAV file into PcmData or a reason for refusing it. DecodeWav walks the RIFF
 * chunks once, has ReadFormat check the first 'fmt ' chunk and notes where the first 'data' chunk
 * lies; samples are converted after the walk, so the two may come in either order. U16, U32 and
 * Tag check no bounds themselves and rely on size tests made before each call.
 */
#include <cstring>
#include <string_view>

#include "engine/audio/ClipDecoders.h"

namespace Engine {
namespace {
constexpr int kMinFrequency = 1000;
constexpr int kMaxFrequency = 384000;

uint16_t U16(std::span<const uint8_t> b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
uint32_t U32(std::span<const uint8_t> b, size_t at) { return U16(b, at) | static_cast<uint32_t>(U16(b, at + 2)) << 16; }
bool Tag(std::span<const uint8_t> b, size_t at, const char* tag) { return std::memcmp(b.data() + at, tag, 4) == 0; }

DecodeResult Fail(std::string why) { return {std::nullopt, std::move(why)}; }

struct Format {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t frequency = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
};

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

std::optional<std::string> ReadFormat(std::span<const uint8_t> chunk, Format& f) {
    if (chunk.size() < 16) return "its 'fmt ' chunk is " + std::to_string(chunk.size()) + " bytes, shorter than 16";
    f = {U16(chunk, 0), U16(chunk, 2), U32(chunk, 4), U16(chunk, 12), U16(chunk, 14)};
    // Extensible headers carry the real format in the first two bytes of their sub-format GUID.
    if (f.tag == kFormatExtensible && chunk.size() >= 40) f.tag = U16(chunk, 24);
    // An extensible header shorter than 40 bytes keeps its 0xFFFE tag and is refused here.
    if (f.tag != kFormatPcm) return "its sample format " + std::to_string(f.tag) + " is not integer PCM";
    if (f.channels == 0) return std::string("it has zero channels");
    if (f.channels > 2) return std::to_string(f.channels) + " channels: only mono and stereo are supported";
    if (f.bits != 8 && f.bits != 16) return std::to_string(f.bits) + "-bit samples: only 8 and 16 bits are supported";
    if (f.frequency < kMinFrequency || f.frequency > kMaxFrequency)
        return "its sample rate " + std::to_string(f.frequency) + " Hz is out of range";
    // For 16-bit stereo this must be 2 * 16 / 8 = 4. DecodeWav relies on it: the value is its
    // divisor, so it must not be 0, and it keeps the sample reads inside the data.
    if (f.blockAlign != f.channels * f.bits / 8)
        return "its block size " + std::to_string(f.blockAlign) + " does not match its channels and bits";
    return std::nullopt;
}
}  // namespace

DecodeResult DecodeWav(std::span<const uint8_t> bytes) {
    if (bytes.size() < 12) return Fail("shorter than a RIFF header");
    if (!Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) return Fail("not a RIFF/WAVE file");
    // The size field leaves out the first 8 bytes. The sum is 64-bit so that a claim near 4 GB
    // cannot wrap round to a small number.
    const uint64_t riffEnd = 8ull + U32(bytes, 4);
    if (riffEnd > bytes.size())
        return Fail("its RIFF header claims " + std::to_string(riffEnd) + " bytes but the file has " +
                    std::to_string(bytes.size()) + " (truncated?)");
    // Bytes after the claimed end are ignored.
    const auto riff = bytes.first(static_cast<size_t>(riffEnd));

    std::optional<Format> format;
    std::optional<std::span<const uint8_t>> data;
    for (size_t at = 12; at + 8 <= riff.size();) {
        const uint32_t size = U32(riff, at + 4);
        const size_t body = at + 8;
        // Compared with what remains rather than added to body, so a huge size cannot overflow the
        // test.
        if (size > riff.size() - body)
            return Fail("chunk '" + std::string(reinterpret_cast<const char*>(riff.data() + at), 4) + "' claims " +
                        std::to_string(size) + " bytes where " + std::to_string(riff.size() - body) + " remain");
        const auto chunk = riff.subspan(body, size);
        // Later duplicates and chunks of other kinds are checked for size, then skipped.
        if (Tag(riff, at, "fmt ") && !format) {
            Format f;
            if (auto why = ReadFormat(chunk, f)) return Fail(*why);
            format = f;
        } else if (Tag(riff, at, "data") && !data) {
            data = chunk;
        }
        // A 5-byte chunk moves on by 8 + 5 + 1 = 14. If the last pad byte is absent, at passes the
        // end and the loop stops.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!format) return Fail("it has no 'fmt ' chunk");
    if (!data) return Fail("it has no 'data' chunk");

    PcmData pcm{format->channels, static_cast<int>(format->frequency), {}};
    // Ten bytes of 16-bit stereo give 10 / 4 = 2 frames, so 4 samples. An empty 'data' chunk
    // succeeds with no samples.
    const size_t frames = data->size() / format->blockAlign;  // a partial last frame is dropped
    const size_t count = frames * format->channels;
    pcm.samples.resize(count);
    if (format->bits == 8) {
        // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
        // 32512.
        for (size_t i = 0; i < count; ++i) pcm.samples[i] = static_cast<int16_t>(((*data)[i] - 128) * 256);
    } else {
        // 16-bit samples are already signed, so the cast only reinterprets the bits: 0xFFFF
        // becomes -1.
        for (size_t i = 0; i < count; ++i) pcm.samples[i] = static_cast<int16_t>(U16(*data, i * 2));
    }
    return {std::move(pcm), {}};
}

}  // namespace Engine
