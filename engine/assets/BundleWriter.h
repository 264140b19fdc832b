#pragma once
// Builds a bundle (format in BundleFile.h). Entries keep the order they were added in; the same
// sequence of Add calls always gives the same bytes. Each entry is compressed when added (LZ4,
// or stored as is when LZ4 does not make it smaller), so the writer holds only compressed data.
#include "engine/assets/BundleFile.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class BundleWriter {
public:
    // Adds an entry under the canonical form of path (see BundlePath::Normalise). false and *error
    // when the path is invalid or already added, the data is over 1 GiB or the bundle is full.
    bool Add(std::string_view path, std::span<const uint8_t> bytes, std::string* error = nullptr);
    bool Add(std::string_view path, std::string_view text, std::string* error = nullptr);

    size_t Count() const { return entries_.size(); }
    bool Contains(std::string_view path) const;

    std::vector<uint8_t> ToBytes() const;
    // Writes the bundle next to path and renames it into place, so readers never see half a file.
    bool WriteFile(const std::string& path, std::string* error = nullptr) const;

private:
    struct Pending {
        std::string path;
        BundleFormat::Method method;
        uint64_t size;
        uint32_t crc32;
        std::vector<uint8_t> data;  // as stored
    };
    std::vector<Pending> entries_;
    std::unordered_map<std::string, size_t, BundleFormat::StringHash, std::equal_to<>> index_;
};

}  // namespace Engine
