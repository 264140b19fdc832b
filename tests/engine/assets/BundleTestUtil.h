#pragma once
// Helpers for the bundle tests: deterministic data, and offsets of header and TOC fields so a
// test can damage one field of a valid bundle.
#include "engine/assets/BundleFile.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace BundleTest {

inline std::vector<uint8_t> Noise(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> out(n);
    for (auto& b : out) b = static_cast<uint8_t>(rng());
    return out;
}

inline std::vector<uint8_t> Text(size_t n) {
    std::string line = "{\"name\": \"bus\", \"wheels\": 6, \"colour\": \"yellow\"},\n";
    std::vector<uint8_t> out;
    out.reserve(n);
    for (size_t i = 0; out.size() < n; ++i) out.push_back(static_cast<uint8_t>(line[i % line.size()]));
    return out;
}

inline std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

inline uint64_t Get(const std::vector<uint8_t>& b, size_t at, int width) {
    uint64_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = v << 8 | b[at + i];
    return v;
}
inline void Set(std::vector<uint8_t>& b, size_t at, int width, uint64_t v) {
    for (int i = 0; i < width; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Header fields.
enum : size_t { kVersion = 8, kCount = 12, kTocOffset = 16, kTocSize = 24, kFlags = 32, kReserved = 36 };
// Fields of a TOC entry, relative to the end of its path.
enum : size_t { kMethod = 0, kOffset = 4, kStored = 12, kSize = 20, kCrc = 28 };

// Offset of the path bytes of TOC entry i.
inline size_t PathAt(const std::vector<uint8_t>& b, size_t i) {
    size_t pos = Get(b, kTocOffset, 8);
    for (size_t k = 0; k < i; ++k) pos += 4 + Get(b, pos, 4) + Engine::BundleFormat::TocEntryFixedSize - 4;
    return pos + 4;
}
// Offset of a field of TOC entry i (kMethod..kCrc).
inline size_t FieldAt(const std::vector<uint8_t>& b, size_t i, size_t field) {
    size_t path = PathAt(b, i);
    return path + Get(b, path - 4, 4) + field;
}

}  // namespace BundleTest
