/*
 * Collects named blobs and serialises them as one bundle: header, table of contents, then the
 * entries' data. Add does the per-entry work and appends to entries_, while index_ maps each
 * canonical path to its position there so that duplicates and lookups need no scan. ToBytes only
 * measures and copies what Add prepared, and WriteFile puts that image on disk through a temporary
 * file. Both are const, so a writer can be serialised, extended and serialised again.
 */
#include "engine/assets/BundleWriter.h"

#include <lz4.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace Engine {

namespace {

// Writes little-endian fields and raw bytes into a buffer sized in advance.
struct Cursor {
    // Advances with no bounds check, so the buffer must already hold everything that will be put.
    uint8_t* p;
    void Put32(uint32_t v) {
        // Shifting makes the result independent of the host's byte order: 0x01020304 is written as
        // 04 03 02 01.
        for (int i = 0; i < 4; ++i) *p++ = static_cast<uint8_t>(v >> (8 * i));
    }
    void Put64(uint64_t v) {
        for (int i = 0; i < 8; ++i) *p++ = static_cast<uint8_t>(v >> (8 * i));
    }
    void Put(const void* data, size_t n) {
        // memcpy must not get a null pointer even for zero bytes, and an empty vector's data() may
        // be null.
        if (n) std::memcpy(p, data, n);
        p += n;
    }
};

}  // namespace

// Every refusal comes before entries_ or index_ changes, so a failed Add leaves the bundle as it
// was. *error is written only on failure.
bool BundleWriter::Add(std::string_view path, std::span<const uint8_t> bytes, std::string* error) {
    using namespace BundleFormat;
    std::string why;
    auto canonical = BundlePath::Normalise(path, &why);
    if (!canonical) {
        if (error) *error = "cannot add to the bundle: " + why;
        return false;
    }
    auto fail = [&](const std::string& msg) {
        if (error) *error = "cannot add '" + *canonical + "' to the bundle: " + msg;
        return false;
    };
    if (index_.count(*canonical)) return fail("the path is already in it");
    if (entries_.size() >= MaxEntries) return fail("it already has the maximum of " + std::to_string(MaxEntries) + " entries");
    if (bytes.size() > MaxEntryBytes)
        return fail(std::to_string(bytes.size()) + " bytes is over the limit of " + std::to_string(MaxEntryBytes));

    // The size and CRC describe the uncompressed bytes. Empty input keeps this initial state,
    // Stored with no data, and skips LZ4.
    Pending entry{*canonical, Method::Stored, bytes.size(), Crc32(bytes), {}};
    if (!bytes.empty()) {
        const int srcSize = static_cast<int>(bytes.size());
        // LZ4 takes int sizes, so the cast above relies on the size limit already checked. The
        // bound is the worst case, which leaves room for incompressible input.
        entry.data.resize(static_cast<size_t>(LZ4_compressBound(srcSize)));
        int n = LZ4_compress_default(reinterpret_cast<const char*>(bytes.data()), reinterpret_cast<char*>(entry.data.data()),
                                     srcSize, static_cast<int>(entry.data.size()));
        // n is 0 when compression fails. The comparison is strict: 1000 bytes that compress to
        // 1000 are stored raw, to 400 they become an Lz4 entry cut to 400 bytes.
        if (n > 0 && static_cast<size_t>(n) < bytes.size()) {
            entry.method = Method::Lz4;
            entry.data.resize(static_cast<size_t>(n));
            // Cutting the size keeps the worst-case capacity, which would otherwise stay allocated
            // for as long as the entry is held.
            entry.data.shrink_to_fit();
        } else {
            entry.data.assign(bytes.begin(), bytes.end());
        }
    }
    // Must precede the push_back: the current size is the position the new entry is about to take.
    index_.emplace(*canonical, entries_.size());
    entries_.push_back(std::move(entry));
    return true;
}

bool BundleWriter::Add(std::string_view path, std::string_view text, std::string* error) {
    return Add(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

// An invalid path is simply not contained; the reason is dropped.
bool BundleWriter::Contains(std::string_view path) const {
    auto canonical = BundlePath::Normalise(path);
    return canonical && index_.count(*canonical) > 0;
}

std::vector<uint8_t> BundleWriter::ToBytes() const {
    using namespace BundleFormat;
    // Measuring first gives the exact buffer size and the place where data starts.
    // TocEntryFixedSize has to equal the 36 bytes the loop below writes besides the path
    // (4+4+8+8+8+4), or the offsets and the buffer size go wrong.
    uint64_t tocSize = 0, dataSize = 0;
    for (const Pending& e : entries_) {
        tocSize += TocEntryFixedSize + e.path.size();
        dataSize += e.data.size();
    }
    std::vector<uint8_t> out(HeaderSize + tocSize + dataSize);
    Cursor c{out.data()};
    c.Put(Magic, sizeof Magic);
    c.Put32(Version);
    c.Put32(static_cast<uint32_t>(entries_.size()));
    c.Put64(HeaderSize);
    c.Put64(tocSize);
    c.Put32(0);  // flags
    c.Put32(0);  // reserved
    // Offsets count from the start of the bundle. After an entry with 100 stored bytes the next
    // offset is 100 higher; an empty entry shares its offset with the one after it.
    uint64_t offset = HeaderSize + tocSize;
    for (const Pending& e : entries_) {
        c.Put32(static_cast<uint32_t>(e.path.size()));
        c.Put(e.path.data(), e.path.size());
        c.Put32(static_cast<uint32_t>(e.method));
        c.Put64(offset);
        c.Put64(e.data.size());
        c.Put64(e.size);
        c.Put32(e.crc32);
        offset += e.data.size();
    }
    // Has to follow the same order as the table, since the offsets were summed in that order.
    for (const Pending& e : entries_) c.Put(e.data.data(), e.data.size());
    return out;
}

bool BundleWriter::WriteFile(const std::string& path, std::string* error) const {
    auto fail = [&](const std::string& why) {
        if (error) *error = "bundle " + path + ": " + why;
        return false;
    };
    const std::vector<uint8_t> bytes = ToBytes();
    // The process id keeps two processes writing the same bundle off each other's temporary file.
    // Staying in the target's directory keeps the rename within one file system.
    const std::string tmp = path + ".tmp-" + std::to_string(::getpid());
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return fail("cannot create " + tmp + ": " + std::strerror(errno));
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    int savedErrno = errno;
    ok = (std::fflush(f) == 0) && ok;
    if (!ok) savedErrno = errno;
    // Buffered data may fail to reach the disk only at the flush or the close, so both results
    // count. The close runs even after a failed write, to release the handle.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        std::remove(tmp.c_str());
        return fail("cannot write " + tmp + ": " + std::strerror(savedErrno ? savedErrno : errno));
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        // Copied at once, because remove may overwrite errno.
        int e = errno;
        std::remove(tmp.c_str());
        return fail(std::string("cannot rename the written file into place: ") + std::strerror(e));
    }
    return true;
}

}  // namespace Engine
