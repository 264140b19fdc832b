/*
 * Feeds the WAV and Ogg Vorbis decoders good and damaged bytes, then checks what AudioClip and the
 * asset loaders make of them. WAV input is built in memory by WavBytes and spoiled by Damaged at
 * fixed header offsets, while Ogg input starts from a small file on disk that is cut or altered.
 * The decoders report refusal through an empty pcm and an error text. AudioClip::FromBytes turns
 * the same refusal into a clip of zero length and one warning.
 */
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include "AudioTestSupport.h"
#include "engine/audio/ClipDecoders.h"

namespace Engine::Testing {
namespace {

// Takes ints so that tables can mix characters and values such as 0xFF without narrowing errors;
// the iterator pair selects the vector's range constructor.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) { return {values.begin(), values.end()}; }

struct WavCase {
    const char* name;
    std::vector<uint8_t> file;
    int channels;          // 0: the file is refused
    // Counted per channel: the decoder must return frames * channels interleaved samples.
    size_t frames;
    std::vector<int16_t> firstSamples;
    // Part of the expected error text; unused when the file is accepted.
    const char* errorWord;
};

// Takes the bytes by value, so the good file shared by many cases stays intact.
std::vector<uint8_t> Damaged(std::vector<uint8_t> b, const std::function<void(std::vector<uint8_t>&)>& damage) {
    damage(b);
    return b;
}

// A stereo 16-bit file with an odd-sized chunk (and its pad byte) before "fmt ".
std::vector<uint8_t> WithListChunkFirst() {
    auto wav = WavBytes(2, 16, 44100, Bytes({1, 0, 2, 0, 3, 0, 4, 0}));
    const auto list = Bytes({'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0});
    // Offset 12 is just past "RIFF", the size and "WAVE". The chunk declares 3 bytes but takes 12
    // in all, with its 8-byte header and the pad, which moves "fmt " to offset 24. A reader that
    // ignored the pad would look one byte too early.
    wav.insert(wav.begin() + 12, list.begin(), list.end());
    // The RIFF size leaves out its own 8 leading bytes: 64 bytes in total give 56.
    Put32(wav, 4, static_cast<uint32_t>(wav.size() - 8));
    return wav;
}

std::vector<WavCase> WavCases() {
    // Little-endian pairs: 0x8000 is -32768, 0x7FFF is 32767 and 0x0001 is 1.
    const auto mono16 = WavBytes(1, 16, 22050, Bytes({0x00, 0x80, 0xFF, 0x7F, 0x01, 0x00}));
    // 8-bit samples are unsigned around 128 and scale by 256: 0xFF gives 127 * 256 = 32512 and
    // 0x40 gives -16384. Five bytes of 4-byte frames leave one whole frame. The huge sizes probe
    // for overflow: 0xFFFFFFF0 + 44 would wrap to 28 in 32 bits and seem to fit. The false block
    // size is 4 where mono 16-bit needs 2.
    return {
        {"mono 16-bit", mono16, 1, 3, {-32768, 32767, 1}, ""},
        {"stereo 16-bit after an odd chunk", WithListChunkFirst(), 2, 2, {1, 2, 3, 4}, ""},
        {"mono 8-bit", WavBytes(1, 8, 11025, Bytes({0x00, 0x80, 0xFF})), 1, 3, {-32768, 0, 32512}, ""},
        {"stereo 8-bit", WavBytes(2, 8, 8000, Bytes({0x80, 0xC0, 0x40, 0x80})), 2, 2, {0, 16384, -16384, 0}, ""},
        {"partial last frame dropped", WavBytes(2, 16, 22050, Bytes({1, 0, 2, 0, 3})), 2, 1, {1, 2}, ""},
        {"truncated header", Bytes({'R', 'I', 'F', 'F', 0, 0}), 0, 0, {}, "shorter"},
        {"not a wave", Damaged(mono16, [](auto& b) { b[8] = 'X'; }), 0, 0, {}, "RIFF/WAVE"},
        {"cut short", std::vector<uint8_t>(mono16.begin(), mono16.end() - 2), 0, 0, {}, "truncated"},
        {"data size lies", Damaged(mono16, [](auto& b) { Put32(b, 40, 100); }), 0, 0, {}, "claims"},
        {"huge data size", Damaged(mono16, [](auto& b) { Put32(b, 40, 0xFFFFFFF0u); }), 0, 0, {}, "claims"},
        {"huge RIFF size", Damaged(mono16, [](auto& b) { Put32(b, 4, 0xFFFFFFFFu); }), 0, 0, {}, "truncated"},
        {"fmt too short", Damaged(mono16, [](auto& b) { Put32(b, 16, 8); }), 0, 0, {}, "fmt"},
        {"zero channels", Damaged(mono16, [](auto& b) { Put16(b, 22, 0); }), 0, 0, {}, "zero channels"},
        {"three channels", Damaged(mono16, [](auto& b) { Put16(b, 22, 3); }), 0, 0, {}, "channels"},
        {"24-bit", Damaged(mono16, [](auto& b) { Put16(b, 34, 24); }), 0, 0, {}, "bit"},
        {"float samples", Damaged(mono16, [](auto& b) { Put16(b, 20, 3); }), 0, 0, {}, "PCM"},
        {"zero sample rate", Damaged(mono16, [](auto& b) { Put32(b, 24, 0); }), 0, 0, {}, "rate"},
        {"block size lies", Damaged(mono16, [](auto& b) { Put16(b, 32, 4); }), 0, 0, {}, "block"},
        {"no data chunk", Damaged(mono16, [](auto& b) { std::copy_n("junk", 4, b.begin() + 36); }), 0, 0, {}, "no 'data'"},
        {"no fmt chunk", Damaged(mono16, [](auto& b) { std::copy_n("junk", 4, b.begin() + 12); }), 0, 0, {}, "no 'fmt '"},
    };
}

TEST(WavDecoder, AcceptsPcmAndRefusesDamagedFiles) {
    for (const WavCase& c : WavCases()) {
        SCOPED_TRACE(c.name);
        const DecodeResult r = DecodeWav(c.file);
        if (c.channels == 0) {
            ASSERT_FALSE(r.pcm);
            // The word ties each refusal to its own cause, so a file turned away for some other
            // reason fails the test.
            EXPECT_NE(r.error.find(c.errorWord), std::string::npos) << r.error;
            continue;
        }
        ASSERT_TRUE(r.pcm) << r.error;
        EXPECT_EQ(r.pcm->channels, c.channels);
        EXPECT_EQ(r.pcm->samples.size(), c.frames * c.channels);
        EXPECT_TRUE(std::equal(c.firstSamples.begin(), c.firstSamples.end(), r.pcm->samples.begin()));
    }
}

// A file that cannot be opened yields an empty vector, not an error.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(OggDecoder, DecodesATinyFileAndRefusesATruncatedOne) {
    const auto ogg = ReadFile(std::filesystem::path(IRONHOWL_AUDIO_TEST_DATA) / "tone.ogg");
    // Catches a test file that is absent or empty before the cuts below are computed from its
    // size.
    ASSERT_GT(ogg.size(), 1000u);
    const DecodeResult r = DecodeOggVorbis(ogg);
    ASSERT_TRUE(r.pcm) << r.error;
    EXPECT_EQ(r.pcm->channels, 1);
    EXPECT_EQ(r.pcm->frequency, 22050);
    EXPECT_NEAR(r.pcm->samples.size() / 22050.0, 0.25, 0.01);
    EXPECT_NEAR(Rms(*r.pcm, 0), 0.5 / std::sqrt(2.0), 0.03);  // a half-scale sine

    // Even one lost byte must be refused. Thirty bytes end inside the first Ogg page, before its
    // identification header is complete.
    for (size_t keep : {ogg.size() / 2, ogg.size() - 1, size_t{30}}) {
        const DecodeResult cut = DecodeOggVorbis(std::span(ogg).first(keep));
        EXPECT_FALSE(cut.pcm) << "kept " << keep << " bytes";
    }
    auto garbled = ogg;
    // XOR with a nonzero value changes every byte it touches, and starting at 40 leaves the
    // opening page marker readable.
    for (size_t i = 40; i < garbled.size(); i += 7) garbled[i] ^= 0x5A;
    EXPECT_FALSE(DecodeOggVorbis(garbled).pcm);

    // A comment count far beyond the header's bytes (the decoder would trust it).
    const uint8_t commentHeader[] = {3, 'v', 'o', 'r', 'b', 'i', 's'};
    auto lying = ogg;
    const auto found = std::search(lying.begin(), lying.end(), std::begin(commentHeader), std::end(commentHeader));
    const auto at = static_cast<size_t>(found - lying.begin());
    // Also covers a failed search: then at equals the size and the check fails.
    ASSERT_LT(at + 11, lying.size());
    // The vendor string's length follows the 7-byte marker, low byte first; two of its four bytes
    // are enough for a short string. The comment count comes right after that string, at 11 +
    // vendorLength.
    const size_t vendorLength = lying[at + 7] | lying[at + 8] << 8;
    Put32(lying, at + 11 + vendorLength, 0x20000001u);
    const DecodeResult refused = DecodeOggVorbis(lying);
    EXPECT_FALSE(refused.pcm);
    // The page checksum no longer matches either, so a refusal alone would prove little; the word
    // shows that the count itself was noticed.
    EXPECT_NE(refused.error.find("comment"), std::string::npos) << refused.error;
}

TEST(AudioClip, UnreadableOrTruncatedFilesAreSilenceWithOneWarningNamingThem) {
    WarningCounter warnings;
    // 44100 zero bytes are 22050 mono 16-bit samples, exactly one second at this rate.
    const auto goodWav = WavBytes(1, 16, 22050, std::vector<uint8_t>(44100));
    const auto good = AudioClip::FromBytes(goodWav, "sounds/good.wav");
    EXPECT_EQ(good->name(), "good");
    EXPECT_FLOAT_EQ(good->length(), 1.0f);
    EXPECT_EQ(good->samples(), 22050);
    EXPECT_TRUE(warnings.messages.empty());

    const auto ogg = ReadFile(std::filesystem::path(IRONHOWL_AUDIO_TEST_DATA) / "tone.ogg");
    const std::pair<const char*, std::vector<uint8_t>> broken[] = {
        {"sounds/broken.wav", Bytes({'R', 'I', 'F', 'F', 9})},
        {"sounds/cut.wav", std::vector<uint8_t>(goodWav.begin(), goodWav.begin() + goodWav.size() / 2)},
        {"sounds/cut.ogg", std::vector<uint8_t>(ogg.begin(), ogg.begin() + ogg.size() / 2)},
    };
    for (const auto& [name, bytes] : broken) {
        // The counter lives for the whole test, so it is emptied to count per file.
        warnings.messages.clear();
        const auto clip = AudioClip::FromBytes(bytes, name);
        EXPECT_EQ(clip->length(), 0.0f) << name;
        ASSERT_EQ(warnings.messages.size(), 1u) << name;
        EXPECT_NE(warnings.messages[0].find(name), std::string::npos) << warnings.messages[0];
    }
}

TEST(AudioClip, AssetLoadersDecodeWavAndOgg) {
    RegisterAudioTypes();
    const auto ogg = ReadFile(std::filesystem::path(IRONHOWL_AUDIO_TEST_DATA) / "tone.ogg");
    // 4 bytes per stereo frame and 4410 frames give 0.1 s, just above the 0.09 s checked below.
    const auto wav = WavBytes(2, 16, 44100, std::vector<uint8_t>(4 * 4410));
    // The upper-case extension checks that the loader is chosen without regard to case.
    for (auto [path, bytes, channels] : {std::tuple{"sounds/tone.ogg", ogg, 1}, std::tuple{"sounds/Beep.WAV", wav, 2}}) {
        AssetLoadContext context;
        context.path = path;
        context.source = std::string("test: ") + path;
        auto clip = std::dynamic_pointer_cast<AudioClip>(AssetLoaders::Load(bytes, context));
        ASSERT_TRUE(clip) << path;
        EXPECT_EQ(clip->channels(), channels);
        EXPECT_GT(clip->length(), 0.09f);
    }
}

}  // namespace
}  // namespace Engine::Testing
