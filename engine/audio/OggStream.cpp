/*
 * Walks an Ogg file page by page, testing that each header, lacing table and body lies inside the
 * bytes before reading it. Pages with the first page's serial number go to Packets, which rebuilds
 * the first two packets; the second must then pass CommentHeaderFits. The result is a reason for
 * refusal, or nullopt.
 */
#include "engine/audio/OggStream.h"

#include <cstring>
#include <vector>

namespace Engine {
namespace {
constexpr size_t kPageHeader = 27;

// Little-endian, so 2C 01 00 00 gives 300. The caller must make sure that four bytes are there.
uint32_t U32(std::span<const uint8_t> b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Collects the packets of the stream the first page belongs to (up to `wanted` of them).
class Packets {
public:
    explicit Packets(size_t wanted) : wanted_(wanted) {}
    // A lacing value below 255 ends a packet: 600 bytes are laced as 255, 255, 90, and 510 as 255,
    // 255, 0. An unfinished packet stays in current_ and goes on with the next page.
    void AddPage(std::span<const uint8_t> lacing, std::span<const uint8_t> body) {
        size_t at = 0;
        for (uint8_t length : lacing) {
            if (done.size() == wanted_) return;
            current_.insert(current_.end(), body.begin() + at, body.begin() + at + length);
            at += length;
            if (length < 255) done.push_back(std::move(current_)), current_.clear();
        }
    }
    std::vector<std::vector<uint8_t>> done;

private:
    size_t wanted_;
    std::vector<uint8_t> current_;
};

// Vorbis I comment header: type 3, "vorbis", vendor length and text, a count of comments and
// each comment's length and text.
bool CommentHeaderFits(std::span<const uint8_t> p) {
    if (p.size() < 7 + 4 || p[0] != 3 || std::memcmp(p.data() + 1, "vorbis", 6) != 0) return false;
    size_t at = 7;
    auto lengthFits = [&](uint64_t length) {
        if (length > p.size() - at) return false;
        at += static_cast<size_t>(length);
        return true;
    };
    // The added 4 skips the length field itself. The sum is 64-bit because in 32 bits a length of
    // 0xFFFFFFFF would wrap to 3 and seem to fit.
    if (!lengthFits(U32(p, at) + 4ull)) return false;
    if (p.size() - at < 4) return false;
    const uint32_t comments = U32(p, at);
    at += 4;
    // A huge count cannot keep this running: each round uses up at least 4 bytes or returns.
    for (uint32_t i = 0; i < comments; ++i)
        if (p.size() - at < 4 || !lengthFits(U32(p, at) + 4ull)) return false;
    return true;
}
}  // namespace

std::optional<std::string> CheckOggStream(std::span<const uint8_t> b) {
    Packets headers(2);
    bool endOfStream = false;
    uint32_t serial = 0;
    for (size_t at = 0; at < b.size();) {
        if (b.size() - at < kPageHeader || std::memcmp(b.data() + at, "OggS", 4) != 0)
            return "not a whole Ogg stream (truncated or damaged pages)";
        const size_t segments = b[at + 26];
        if (b.size() - at - kPageHeader < segments) return "not a whole Ogg stream (a page header is cut short)";
        const auto lacing = b.subspan(at + kPageHeader, segments);
        size_t body = 0;
        for (uint8_t length : lacing) body += length;
        if (b.size() - at - kPageHeader - segments < body) return "not a whole Ogg stream (a page is cut short)";
        if (at == 0) serial = U32(b, 14);
        if (U32(b, at + 14) == serial) headers.AddPage(lacing, b.subspan(at + kPageHeader + segments, body));
        // Overwritten on each page, so the last page decides; empty input leaves it false and is
        // reported as truncated.
        endOfStream = (b[at + 5] & 0x04) != 0;
        at += kPageHeader + segments + body;
    }
    if (!endOfStream) return "the Ogg stream is truncated (its last page does not end it)";
    if (headers.done.size() < 2 || !CommentHeaderFits(headers.done[1])) return "its Vorbis comment header is damaged";
    return std::nullopt;
}

}  // namespace Engine
