/*
 * Checks that bundles survive a round trip and that damaged ones are refused with a precise error.
 * Most damage tests copy the bytes from Sample, alter them through the field offset helpers and
 * compare the error text. Faults in the header or TOC make FromMemory return nothing, while faults
 * in an entry's data appear when that entry is read, together with a warning that WarningCapture
 * collects. Other tests compare the CRC with a bitwise reference, share one bundle between
 * threads, and check or rewrite the seed corpus.
 */
#include "engine/assets/BundleFile.h"
#include "engine/assets/BundleWriter.h"
#include "engine/core/Log.h"

#include "BundleTestUtil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

using namespace Engine;
using namespace BundleTest;

namespace {

// Collects warnings and keeps stderr quiet while a test provokes them.
class WarningCapture {
public:
    // The listener holds this, so the object must stay in place until the destructor has removed
    // the listener. The mutex member already rules out copying and moving.
    WarningCapture() {
        Debug::SetConsoleOutput(false);
        id_ = Debug::AddListener([this](const LogEntry& e) {
            std::lock_guard lock(mutex_);
            if (e.type == LogType::Warning) warnings_.push_back(e.message);
        });
    }
    // Removal comes first because the listener writes to members that are about to be destroyed.
    ~WarningCapture() {
        Debug::RemoveListener(id_);
        Debug::SetConsoleOutput(true);
    }
    // Returns a copy made under the lock, so a caller can walk the list while further warnings
    // arrive.
    std::vector<std::string> Warnings() {
        std::lock_guard lock(mutex_);
        return warnings_;
    }

private:
    // The handle from AddListener, needed to remove this very listener again.
    int id_;
    // Guards warnings_, which the listener appends to and Warnings() copies.
    std::mutex mutex_;
    std::vector<std::string> warnings_;
};

// 0 compressible (LZ4), 1 compressible (LZ4), 2 incompressible (stored), 3 empty.
std::vector<uint8_t> Sample() {
    // The tests address these entries by index and rely on their exact path lengths and sizes,
    // such as the 300 bytes of entry 2. The whole bundle must also stay below 2000 bytes for the
    // test that flips every bit.
    BundleWriter w;
    EXPECT_TRUE(w.Add("assets/ab/x.json", Text(4000)));
    EXPECT_TRUE(w.Add("assets/ab/y.json", Text(2000)));
    EXPECT_TRUE(w.Add("assets/cd/noise.bin", Noise(300, 7)));
    EXPECT_TRUE(w.Add("assets/ef/empty.txt", std::span<const uint8_t>{}));
    return w.ToBytes();
}

// Uses IRONHOWL_TEST_TMP if it is set, otherwise a folder under the system's temp directory, and
// adds "bundle" in both cases. An existing folder is reused, and nothing here deletes it.
std::string TempDir() {
    const char* env = std::getenv("IRONHOWL_TEST_TMP");
    std::filesystem::path dir = env ? env : std::filesystem::temp_directory_path() / "ironhowl-test";
    dir /= "bundle";
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Overwrites the path in place. The entry's other fields follow directly after the path, so a
// different length would shift them or leave old bytes behind: "assets/../x.json" fits over
// "assets/ab/x.json" because both have 16 bytes.
void ReplacePath(std::vector<uint8_t>& b, size_t entry, std::string_view path) {
    size_t at = PathAt(b, entry);
    // The path's length is stored in the four bytes before it. On a mismatch the assertion leaves
    // this function before anything is copied.
    ASSERT_EQ(Get(b, at - 4, 4), path.size()) << "replacement must keep the length";
    std::memcpy(b.data() + at, path.data(), path.size());
}

// Bit by bit, from the definition: what every faster path must agree with.
uint32_t ReferenceCrc32(std::span<const uint8_t> bytes, uint32_t crc) {
    // The inversion here undoes the one at the end of an earlier call, so a finished CRC can be
    // passed in to continue it. A fresh run starts with 0.
    crc = ~crc;
    for (uint8_t b : bytes) {
        crc ^= b;
        // Works from the low bit up: when the bit shifted out is 1, the reflected polynomial is
        // mixed in, otherwise the value is just shifted.
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

}  // namespace

TEST(BundleFormat, Crc32KnownValues) {
    EXPECT_EQ(BundleFormat::Crc32(Bytes("")), 0u);
    EXPECT_EQ(BundleFormat::Crc32(Bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(BundleFormat::Crc32(Bytes("The quick brown fox jumps over the lazy dog")), 0x414FA339u);
    // Incremental use gives the same as one call (the wide paths and the byte tail agree).
    auto data = Noise(1003, 1);
    // Splits 1003 bytes into 501 and 502. Neither is a multiple of 8, so both calls end in a byte
    // tail, and the second continues from the first one's result.
    uint32_t crc = BundleFormat::Crc32(std::span(data).first(501));
    EXPECT_EQ(BundleFormat::Crc32(std::span(data).subspan(501), crc), BundleFormat::Crc32(data));
}

TEST(BundleFormat, Crc32MatchesTheDefinitionAtEveryLengthAndAlignment) {
    // Lengths around each block size of the folding (16, 64) and the tables (8), from every
    // alignment, continuing a running CRC.
    auto data = Noise(1100, 2);
    // Sixteen successive offsets meet every alignment modulo 16, wherever the vector's memory
    // starts.
    for (size_t offset = 0; offset < 16; ++offset) {
        // Takes every length up to 300, where block edges are dense, then steps of 97 (397, 494
        // and so on) to keep the slow reference affordable.
        for (size_t length = 0; length + offset <= data.size(); length += length < 300 ? 1 : 97) {
            auto part = std::span<const uint8_t>(data).subspan(offset, length);
            ASSERT_EQ(BundleFormat::Crc32(part, 0x12345678u), ReferenceCrc32(part, 0x12345678u))
                << "offset " << offset << ", length " << length;
        }
    }
    // One 3 MiB run from a zero CRC covers a long input that the lengths above do not reach.
    auto big = Noise(3 << 20, 3);
    EXPECT_EQ(BundleFormat::Crc32(big), ReferenceCrc32(big, 0));
}

// The inputs mix empty, tiny and 1 MiB data, both compressible and not, so that each storage
// method is used.
TEST(BundleWriter, RoundTripKeepsOrderAndBytes) {
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> input = {
        {"assets/empty.bin", {}},
        {"assets/bin/blob.bin", Noise(1000, 2)},
        {"assets/big/text.json", Text(1 << 20)},
        {"assets/big/noise.bin", Noise(1 << 20, 3)},
        {"assets/cars/bus.json", Bytes("{\"wheels\": 6}")},
    };
    BundleWriter w;
    for (auto& [path, data] : input) ASSERT_TRUE(w.Add(path, data));
    const auto bytes = w.ToBytes();

    std::string error;
    auto bundle = BundleFile::FromMemory(bytes, "round", &error);
    ASSERT_TRUE(bundle) << error;
    std::vector<std::string> names;
    for (auto& [path, data] : input) names.push_back(path);
    // Names come back in the order they were added, not sorted: assets/empty.bin was added first
    // although it would sort last.
    EXPECT_EQ(bundle->Names(), names);
    for (auto& [path, data] : input) {
        auto got = bundle->Read(path, &error);
        ASSERT_TRUE(got) << error;
        EXPECT_EQ(*got, data) << path;
    }
    // The text repeats one short line, so 1 MiB shrinks far below 100,000 bytes, whereas noise
    // would not shrink and is stored as it is.
    EXPECT_EQ(bundle->Info("assets/big/text.json")->method, BundleFormat::Method::Lz4);
    EXPECT_LT(bundle->Info("assets/big/text.json")->storedSize, 100'000u);
    EXPECT_EQ(bundle->Info("assets/big/noise.bin")->method, BundleFormat::Method::Stored);
    EXPECT_TRUE(bundle->Contains("Assets/Cars/Bus.json"));  // lookups ignore ASCII case
    EXPECT_FALSE(bundle->Contains("assets/cars/taxi.json"));
    // A missing asset gives an empty result, and the error names both the bundle's label and the
    // path asked for.
    EXPECT_FALSE(bundle->Read("assets/cars/taxi.json", &error));
    EXPECT_NE(error.find("bundle round: no asset 'assets/cars/taxi.json'"), std::string::npos) << error;

    // Deterministic: the same adds give the same bytes.
    BundleWriter again;
    for (auto& [path, data] : input) ASSERT_TRUE(again.Add(path, data));
    EXPECT_EQ(again.ToBytes(), bytes);
    // w has been serialised once already, so this also shows that ToBytes does not use up the
    // writer's contents.
    EXPECT_EQ(w.ToBytes(), bytes);
}

// Add lower-cases the path, so the mixed-case name is found, listed and read back in lower case. A
// bundle opened from disk takes its file path as its label.
TEST(BundleWriter, NormalisesCaseAndWritesFiles) {
    BundleWriter w;
    ASSERT_TRUE(w.Add("Assets/Cars/BUS.json", "bus"));
    EXPECT_TRUE(w.Contains("assets/cars/bus.json"));
    const std::string path = TempDir() + "/cars.bundle";
    std::string error;
    ASSERT_TRUE(w.WriteFile(path, &error)) << error;
    auto bundle = BundleFile::Open(path, &error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_EQ(bundle->Label(), path);
    EXPECT_EQ(bundle->Names(), std::vector<std::string>{"assets/cars/bus.json"});
    EXPECT_EQ(bundle->Read("assets/cars/bus.json"), Bytes("bus"));

    EXPECT_FALSE(BundleFile::Open(TempDir() + "/missing.bundle", &error));
    EXPECT_NE(error.find("missing.bundle: cannot open"), std::string::npos) << error;
    // A directory does exist, so it needs an error of its own, distinct from the one for a missing
    // file.
    EXPECT_FALSE(BundleFile::Open(TempDir(), &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST(BundleWriter, RejectsBadPaths) {
    // The path with a NUL is built with an explicit length of 14, because a plain literal would
    // end at the NUL and test the harmless path "assets/x".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "empty path"},
        {"/assets/x.json", "is absolute"},
        {"c:/assets/x.json", "is absolute"},
        {"assets/../x.json", "'..' component"},
        {"../x.json", "'..' component"},
        {"./x.json", "'.' component"},
        {"assets/./x.json", "'.' component"},
        {"assets//x.json", "empty component"},
        {"assets/", "empty component"},
        {"assets\\x.json", "backslash"},
        {std::string("assets/x\0.json", 14), "NUL"},
        {"assets/\x01.json", "control character"},
        {"assets/\xff.json", "not valid UTF-8"},
        {"assets/\xc0\xaf.json", "not valid UTF-8"},  // overlong '/'
        {std::string(1025, 'a'), "over the limit of 1024"},
    };
    for (auto& [path, why] : cases) {
        // A new writer for each case keeps an earlier path from influencing the result.
        BundleWriter w;
        std::string error;
        EXPECT_FALSE(w.Add(path, "x", &error)) << path;
        EXPECT_NE(error.find(why), std::string::npos) << path << ": " << error;
    }
    BundleWriter w;
    // The longest path allowed: 1024 bytes pass here, and the 1025 in the table are refused.
    EXPECT_TRUE(w.Add(std::string(1024, 'a'), "x"));
    EXPECT_TRUE(w.Add("assets/caf\xc3\xa9.json", "x"));  // UTF-8 is fine
    EXPECT_TRUE(w.Add("assets/x.json", "x"));
    std::string error;
    // Differs from the stored path in case alone, so it becomes a duplicate once lower-cased.
    EXPECT_FALSE(w.Add("ASSETS/X.json", "y", &error));
    EXPECT_NE(error.find("'assets/x.json'"), std::string::npos) << error;
    EXPECT_NE(error.find("already"), std::string::npos) << error;
    // Counts the three accepted paths; the refused duplicate has added nothing.
    EXPECT_EQ(w.Count(), 3u);
}

// Each case breaks one structural rule, and FromMemory must refuse the whole bundle before any
// entry is read.
TEST(BundleFile, RejectsDamagedFiles) {
    using Mutate = std::function<void(std::vector<uint8_t>&)>;
    struct Case {
        const char* name;
        Mutate mutate;
        std::vector<std::string> expect;  // substrings of the error, after "bundle sample: "
    };
    // Returns a mutator for later use. It captures by value because the arguments are gone by the
    // time it runs, and it looks up the field's position in the bytes it is then given.
    const auto field = [](size_t entry, size_t f, int width, uint64_t v) {
        return [=](std::vector<uint8_t>& b) { Set(b, FieldAt(b, entry, f), width, v); };
    };
    const auto path = [](size_t entry, std::string p) { return [=](std::vector<uint8_t>& b) { ReplacePath(b, entry, p); }; };
    // Some values aim at overflow: a TOC offset of 40 plus a size of 2^64 - 1 wraps to 39, which a
    // plain sum would accept as inside the file. Others sit just past a limit, such as 1 GiB plus
    // one byte, or 255 times the compressed size plus one. Removing the last byte hits entry 2,
    // not 3, because entry 3 is empty.
    const std::vector<Case> cases = {
        {"empty", [](auto& b) { b.clear(); }, {"file is empty"}},
        {"truncated in header", [](auto& b) { b.resize(20); }, {"20 bytes, too small for the 40-byte header"}},
        {"truncated after header", [](auto& b) { b.resize(40); }, {"TOC range 40+", "exceeds file size 40"}},
        {"truncated in TOC", [](auto& b) { b.resize(PathAt(b, 2)); }, {"TOC range 40+", "exceeds file size"}},
        {"truncated in data", [](auto& b) { b.pop_back(); }, {"entry 2 'assets/cd/noise.bin' data range", "exceeds file size"}},
        {"garbage", [](auto& b) { b = Noise(500, 9); }, {"wrong magic"}},
        {"wrong magic", [](auto& b) { b[0] = 'X'; }, {"wrong magic"}},
        {"wrong version", [](auto& b) { Set(b, kVersion, 4, 2); }, {"unsupported format version 2 (this build reads version 1)"}},
        {"huge entry count", [](auto& b) { Set(b, kCount, 4, 0xFFFFFFFF); }, {"entry count 4294967295 exceeds the limit of 1000000"}},
        {"entry count beyond TOC", [](auto& b) { Set(b, kCount, 4, 1'000'000); }, {"too small for 1000000 entries"}},
        {"entry count short of TOC", [](auto& b) { Set(b, kCount, 4, 3); }, {"bytes left after the last of 3 entries"}},
        {"TOC offset beyond file", [](auto& b) { Set(b, kTocOffset, 8, uint64_t{1} << 40); }, {"TOC range 1099511627776+", "exceeds file size"}},
        {"TOC size wraps", [](auto& b) { Set(b, kTocSize, 8, ~uint64_t{0}); }, {"TOC range 40+18446744073709551615 exceeds"}},
        {"TOC inside header", [](auto& b) { Set(b, kTocOffset, 8, 8); }, {"TOC offset 8 overlaps the 40-byte header"}},
        {"unknown flags", [](auto& b) { Set(b, kFlags, 4, 1); }, {"unknown header flags 0x00000001"}},
        {"reserved field", [](auto& b) { Set(b, kReserved, 4, 5); }, {"reserved header field is 5"}},
        {"path length huge", [](auto& b) { Set(b, PathAt(b, 0) - 4, 4, 5000); }, {"entry 0: path length 5000 outside 1..1024"}},
        {"path length zero", [](auto& b) { Set(b, PathAt(b, 1) - 4, 4, 0); }, {"entry 1: path length 0"}},
        {"path length past TOC", [](auto& b) { Set(b, PathAt(b, 3) - 4, 4, 1000); }, {"entry 3: TOC ends inside the entry"}},
        {"data range beyond file", [](auto& b) { Set(b, FieldAt(b, 1, kOffset), 8, b.size() - 10); },
         {"entry 1 'assets/ab/y.json' data range", "exceeds file size"}},
        {"data offset wraps", field(1, kOffset, 8, ~uint64_t{0}), {"entry 1 'assets/ab/y.json' data range 18446744073709551615+"}},
        {"data over header", field(2, kOffset, 8, 0), {"entry 2 'assets/cd/noise.bin' data range 0+300 overlaps the header"}},
        {"data over TOC", field(2, kOffset, 8, 40), {"entry 2 'assets/cd/noise.bin' data range 40+300 overlaps the TOC 40+"}},
        {"entries overlap", [](auto& b) { Set(b, FieldAt(b, 1, kOffset), 8, Get(b, FieldAt(b, 0, kOffset), 8) + 1); },
         {"entry 1 'assets/ab/y.json' data range", "overlaps entry 0 'assets/ab/x.json'"}},
        {"uncompressed size over 1 GiB", field(0, kSize, 8, (uint64_t{1} << 30) + 1),
         {"entry 0 'assets/ab/x.json': uncompressed size 1073741825 exceeds the limit of 1073741824"}},
        {"impossible ratio", [](auto& b) { Set(b, FieldAt(b, 0, kSize), 8, Get(b, FieldAt(b, 0, kStored), 8) * 255 + 1); },
         {"entry 0 'assets/ab/x.json': uncompressed size", "impossible for"}},
        {"LZ4 size over bound", field(0, kStored, 8, uint64_t{1} << 40), {"entry 0 'assets/ab/x.json': LZ4 data size 1099511627776 impossible"}},
        {"stored size mismatch", field(2, kStored, 8, 299), {"entry 2 'assets/cd/noise.bin': stored entry has data size 299 but uncompressed size 300"}},
        {"unknown method", field(0, kMethod, 4, 7), {"entry 0 'assets/ab/x.json': unknown compression method 7"}},
        {"path with ..", path(0, "assets/../x.json"), {"entry 0: path 'assets/../x.json' has a '..' component"}},
        {"path with .", path(0, "assets/./xx.json"), {"entry 0: path 'assets/./xx.json' has a '.' component"}},
        {"empty component", path(0, "assets//abx.json"), {"entry 0: path 'assets//abx.json' has an empty component"}},
        {"absolute path", path(1, "/ssets/ab/y.json"), {"entry 1: path '/ssets/ab/y.json' is absolute"}},
        {"upper-case path", path(1, "Assets/ab/y.json"), {"entry 1: path 'Assets/ab/y.json' is not lower-case"}},
        {"backslash", path(0, "assets\\ab/x.json"), {"entry 0: path 'assets\\x5Cab/x.json' contains a backslash"}},
        {"NUL in path", path(0, std::string("assets/ab\0x.json", 16)), {"entry 0: path 'assets/ab\\x00x.json' contains a NUL"}},
        {"invalid UTF-8", path(0, "assets/ab/\xff.json"), {"entry 0: path", "is not valid UTF-8"}},
        {"duplicate path", path(1, "assets/ab/x.json"), {"entry 1 'assets/ab/x.json': duplicate path (also entry 0)"}},
    };
    const auto good = Sample();
    for (const Case& c : cases) {
        // Starts from a fresh copy so that damage from one case does not reach the next.
        auto bytes = good;
        c.mutate(bytes);
        std::string error;
        EXPECT_FALSE(BundleFile::FromMemory(bytes, "sample", &error)) << c.name;
        // rfind with position 0 can match at the very start alone, so this tests for a prefix.
        EXPECT_EQ(error.rfind("bundle sample: ", 0), 0u) << c.name << ": " << error;
        for (const auto& want : c.expect) EXPECT_NE(error.find(want), std::string::npos) << c.name << ": " << error;
    }
}

// Here the header and TOC still pass the structural checks, so the bundle loads and the fault
// shows when the entry is read.
TEST(BundleFile, DamagedEntriesFailOnRead) {
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> mutate;
        std::string asset;
        std::string why;
    };
    // x.json really holds 4000 bytes. With 4001 in the TOC, decompression succeeds but comes out
    // one byte short; with 3999 the data does not fit, so decompression itself fails. That is why
    // the two cases expect different messages.
    const std::vector<Case> cases = {
        {"uncompressed size too big", [](auto& b) { auto at = FieldAt(b, 0, kSize); Set(b, at, 8, Get(b, at, 8) + 1); },
         "assets/ab/x.json", "decompressed to 4000 bytes, the TOC gives 4001"},
        {"uncompressed size too small", [](auto& b) { auto at = FieldAt(b, 0, kSize); Set(b, at, 8, Get(b, at, 8) - 1); },
         "assets/ab/x.json", "does not decompress to the 3999 bytes"},
        {"checksum in TOC", [](auto& b) { b[FieldAt(b, 1, kCrc)] ^= 1; }, "assets/ab/y.json", "checksum mismatch"},
        {"stored data flipped", [](auto& b) { b[Get(b, FieldAt(b, 2, kOffset), 8) + 17] ^= 0x40; }, "assets/cd/noise.bin", "checksum mismatch"},
        {"LZ4 data scrambled",
         [](auto& b) {
             // Takes the range from the TOC so that exactly this entry's compressed bytes are
             // overwritten and its neighbours stay readable.
             auto off = Get(b, FieldAt(b, 0, kOffset), 8), n = Get(b, FieldAt(b, 0, kStored), 8);
             for (auto i = off; i < off + n; ++i) b[i] = 0xFF;
         },
         "assets/ab/x.json", ""},
    };
    const auto good = Sample();
    WarningCapture capture;
    for (const Case& c : cases) {
        auto bytes = good;
        c.mutate(bytes);
        std::string error;
        auto bundle = BundleFile::FromMemory(bytes, "sample", &error);
        ASSERT_TRUE(bundle) << c.name << ": " << error;
        // One capture serves all the cases, so each compares against the count so far. A failed
        // read must add exactly one warning, with the same text as the error.
        const auto before = capture.Warnings().size();
        EXPECT_FALSE(bundle->Read(c.asset, &error)) << c.name;
        const std::string prefix = "bundle sample: asset '" + c.asset + "' is damaged: ";
        EXPECT_EQ(error.rfind(prefix, 0), 0u) << c.name << ": " << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
        auto warnings = capture.Warnings();
        ASSERT_EQ(warnings.size(), before + 1) << c.name;
        EXPECT_EQ(warnings.back(), error);
        // The other entries still read.
        for (const auto& name : bundle->Names()) {
            if (name != c.asset) {
                EXPECT_TRUE(bundle->Read(name)) << c.name << ": " << name;
            }
        }
    }
}

// Goes through every shorter prefix and every single-bit change. Prefixes must be refused, while a
// flipped bundle may load or not, as long as nothing crashes.
TEST(BundleFile, SurvivesEveryTruncationAndBitFlip) {
    const auto good = Sample();
    // Keeps the test quick: below 2000 bytes there are fewer than 16,000 flips, each of which
    // parses a whole bundle.
    ASSERT_LT(good.size(), 2000u);
    for (size_t n = 0; n < good.size(); ++n) {
        std::string error;
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        // The last entry with data ends at the last byte of the file, so even a cut of one byte
        // leaves a range that exceeds the file.
        EXPECT_FALSE(BundleFile::FromMemory(cut, "cut", &error)) << n;
        EXPECT_EQ(error.rfind("bundle cut: ", 0), 0u) << error;
    }
    WarningCapture capture;  // flipped data gives warnings; only crashes matter here
    for (size_t i = 0; i < good.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            auto bytes = good;
            bytes[i] ^= static_cast<uint8_t>(1 << bit);
            auto bundle = BundleFile::FromMemory(bytes, "flip");
            if (!bundle) continue;
            // Reads every entry of a bundle that still parses, to take the damaged bytes through
            // decompression and checksum. The results do not matter.
            for (size_t k = 0; k < bundle->Count(); ++k) (void)bundle->ReadEntry(k);
        }
    }
}

TEST(BundleFile, ConcurrentReads) {
    BundleWriter w;
    std::vector<std::vector<uint8_t>> data;
    for (int i = 0; i < 16; ++i) {
        // Odd entries are compressible text and even ones noise, so threads take both read paths
        // at once. The sizes all differ, which exposes a mix-up even between text entries with the
        // same repeated line.
        data.push_back(i % 2 ? Text(50'000 + i) : Noise(20'000 + i, i));
        ASSERT_TRUE(w.Add("assets/e" + std::to_string(i) + ".bin", data.back()));
    }
    auto bundle = BundleFile::FromMemory(w.ToBytes(), "threads");
    ASSERT_TRUE(bundle);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // t is captured by value because the loop changes it while threads start. The rest is
        // captured by reference and stays alive until the joins below.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round)
                for (int i = 0; i < 16; ++i) {
                    // Starts each thread at a different entry: thread 3 reads 3, 4 and so on to
                    // 15, then 0 to 2. Different entries are thus read at the same time, and every
                    // thread still covers all 16.
                    int k = (i + t) % 16;
                    auto got = bundle->Read("assets/e" + std::to_string(k) + ".bin");
                    if (!got || *got != data[k]) ++failures;
                }
        });
    }
    // All threads must end before the counter is read and before the locals they refer to go away.
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
}

// The fuzzer's seed corpus (tests/fuzz/bundle/corpus) is made here: IRONHOWL_REGENERATE_SEEDS=1
// rewrites it; otherwise the test checks that the committed seeds are still valid bundles.
TEST(BundleSeeds, CorpusIsValid) {
    const std::filesystem::path dir = IRONHOWL_BUNDLE_SEEDS;
    // Just the presence of the variable is tested, so any value, even 0, rewrites the seeds. The
    // checks below then run on the new files too.
    if (std::getenv("IRONHOWL_REGENERATE_SEEDS")) {
        std::filesystem::create_directories(dir);
        // The assertion returns from the lambda alone, so after a failed write the test is marked
        // as failed but goes on to the next seed.
        auto write = [&](const char* name, const BundleWriter& w) { ASSERT_TRUE(w.WriteFile((dir / name).string())); };
        // A bundle without entries is valid and has to open like the others.
        write("empty.ihb", BundleWriter{});
        BundleWriter one;
        ASSERT_TRUE(one.Add("assets/cars/bus.json", "{\"wheels\": 6, \"colour\": \"yellow\"}"));
        write("one.ihb", one);
        BundleWriter mixed;
        ASSERT_TRUE(mixed.Add("assets/ab/x.json", Text(600)));
        ASSERT_TRUE(mixed.Add("assets/cd/noise.bin", Noise(64, 7)));
        ASSERT_TRUE(mixed.Add("assets/ef/empty.txt", std::span<const uint8_t>{}));
        ASSERT_TRUE(mixed.Add("assets/caf\xc3\xa9/menu.unity", "scene"));
        write("mixed.ihb", mixed);
    }
    size_t count = 0;
    // Checks every file in the folder, not just the three names written above, so anything placed
    // there must be a bundle that opens and whose entries all read.
    for (const auto& file : std::filesystem::directory_iterator(dir)) {
        std::string error;
        auto bundle = BundleFile::Open(file.path().string(), &error);
        ASSERT_TRUE(bundle) << error;
        for (size_t k = 0; k < bundle->Count(); ++k) EXPECT_TRUE(bundle->ReadEntry(k)) << file.path();
        ++count;
    }
    // Without this an empty folder would pass, since the loop would have nothing to check. Three
    // is the number of seeds written above.
    EXPECT_GE(count, 3u);
}
