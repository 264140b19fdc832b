#pragma once
// A content bundle: one file holding many assets, each LZ4-compressed (or stored when LZ4 does not
// shrink it), found by its lower-case, '/'-separated full path ("assets/cars/bus.json").
//
// File layout (format version 1; every integer little-endian, fixed width):
//
//   header (40 bytes)
//     0  char[8]  magic "IHBUNDLE"
//     8  u32      format version (1)
//    12  u32      entry count (<= MaxEntries)
//    16  u64      TOC offset (>= 40)
//    24  u64      TOC size
//    32  u32      flags (0; readers reject anything else)
//    36  u32      reserved (0)
//   TOC: entry count records, back to back, exactly filling TOC size
//     u32 path length (1..MaxPathBytes), path bytes (UTF-8, canonical: see BundlePath),
//     u32 method (0 = stored, 1 = LZ4 block), u64 data offset, u64 stored (compressed) size,
//     u64 uncompressed size (<= MaxEntryBytes), u32 CRC-32 (IEEE, as zlib) of the uncompressed bytes
//   entry data: anywhere outside the header and the TOC, no two entries overlapping
//
// The writer puts the TOC right after the header and the data after it, in entry order.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace BundleFormat {
// Hash for string-keyed maps that can be probed with a std::string_view without a copy.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

inline constexpr char Magic[8] = {'I', 'H', 'B', 'U', 'N', 'D', 'L', 'E'};
inline constexpr uint32_t Version = 1;
inline constexpr size_t HeaderSize = 40;
// path length + method + offset + stored size + uncompressed size + crc, without the path bytes.
inline constexpr size_t TocEntryFixedSize = 4 + 4 + 8 + 8 + 8 + 4;
inline constexpr size_t MaxPathBytes = 1024;
inline constexpr uint32_t MaxEntries = 1'000'000;
inline constexpr uint64_t MaxEntryBytes = uint64_t{1} << 30;  // 1 GiB uncompressed
// An LZ4 block never expands data by more than this factor; a larger claim is a lie.
inline constexpr uint64_t MaxLz4Ratio = 255;

enum class Method : uint32_t { Stored = 0, Lz4 = 1 };

// CRC-32 (IEEE 802.3, reflected, the zlib/PNG one): Crc32("123456789") == 0xCBF43926.
uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc = 0);
}  // namespace BundleFormat

namespace BundlePath {
// The canonical form of an asset path: ASCII letters lower-cased; rejects (nullopt + *error) an
// empty or over-long path, a backslash, a NUL or other control character, invalid UTF-8, an
// absolute path ("/x", "c:/x"), and empty, "." or ".." components ("a//b", "a/", "./a", "a/../b").
// Non-ASCII letters are kept as they are (the baker gives lower-case paths already).
std::optional<std::string> Normalise(std::string_view path, std::string* error = nullptr);
// True when the path is already canonical (what a bundle's TOC must hold).
bool IsCanonical(std::string_view path, std::string* error = nullptr);
}  // namespace BundlePath

// A bundle opened for reading. Immutable once made: Names, Contains, Info and Read may be called
// from any number of threads at once.
class BundleFile {
public:
    struct Entry {
        std::string path;
        BundleFormat::Method method;
        uint64_t offset;
        uint64_t storedSize;
        uint64_t size;  // uncompressed
        uint32_t crc32;
    };

    // Reads the whole file into memory and validates it; nullptr and *error (naming the file and
    // what is wrong) when it cannot be read or is damaged. The label in messages is the path.
    static std::unique_ptr<BundleFile> Open(const std::string& path, std::string* error = nullptr);
    // Validates a bundle held in memory (e.g. just decrypted); the label names it in messages.
    static std::unique_ptr<BundleFile> FromMemory(std::vector<uint8_t> bytes, std::string label,
                                                  std::string* error = nullptr);

    const std::string& Label() const { return label_; }
    // Asset paths in bundle (TOC) order.
    const std::vector<std::string>& Names() const { return names_; }
    size_t Count() const { return entries_.size(); }
    // Lookups lower-case ASCII letters of the query first, so "Assets/Bus.json" finds "assets/bus.json".
    bool Contains(std::string_view path) const;
    const Entry* Info(std::string_view path) const;
    const std::vector<Entry>& Entries() const { return entries_; }

    // Decompresses an entry and verifies its checksum. nullopt when the bundle has no such entry
    // (*error only: use Contains to probe) or the entry is damaged (*error, and logged as a warning
    // naming the bundle and the asset).
    std::optional<std::vector<uint8_t>> Read(std::string_view path, std::string* error = nullptr) const;
    std::optional<std::vector<uint8_t>> ReadEntry(size_t index, std::string* error = nullptr) const;

private:
    BundleFile() = default;
    bool Parse(std::string* error);
    const Entry* Lookup(std::string_view path) const;

    std::string label_;
    std::vector<uint8_t> bytes_;
    std::vector<Entry> entries_;
    std::vector<std::string> names_;
    std::unordered_map<std::string, size_t, BundleFormat::StringHash, std::equal_to<>> index_;
};

}  // namespace Engine
