/*
 * Reads a bundle into memory, checks its header and table of contents as a whole, and then decodes
 * single entries on request. Open reads the bytes and passes them to FromMemory, which hands out a
 * bundle only if Parse accepts it. Parse fills entries_, names_ and index_ in the same TOC order,
 * and the const lookups and reads lean on its range checks instead of repeating them. Read turns a
 * path into a position for ReadEntry, which copies or decompresses the data and then compares its
 * CRC-32 with the TOC. Failures return null, false or nullopt, with a message if the caller passed
 * an error string.
 */
#include "engine/assets/BundleFile.h"

#include "engine/core/Log.h"

#include <lz4.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace Engine {

// ---------------------------------------------------------------------------------------------
// CRC-32. Every entry is checked before its bytes are handed out, so this must keep well ahead of
// LZ4: carry-less multiply folding (about 5x slice-by-8 here) where the CPU has it, slice-by-8
// for the rest and for the last few bytes.

namespace {

using CrcTables = std::array<std::array<uint32_t, 256>, 8>;

// Table 0 moves the register on by one byte. Table k holds the effect of a byte that still has k
// more bytes after it, which lets Crc32Tables combine eight lookups by XOR.
constexpr CrcTables MakeCrcTables() {
    CrcTables t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        // The CRC is reflected, so bits leave at the low end and the register shifts right.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    // Each table pushes one more zero byte through the one before it: t[1][i] is (t[0][i] >> 8) ^
    // t[0][t[0][i] & 0xFF]. Table 0 must be complete first, because the inner index can be any
    // byte value.
    for (uint32_t i = 0; i < 256; ++i)
        for (size_t k = 1; k < 8; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}

// Computed at compile time, so a checksum taken during static initialisation already finds the
// tables filled.
constexpr CrcTables kCrc = MakeCrcTables();

// crc is the running register (not inverted).
uint32_t Crc32Tables(uint32_t crc, const uint8_t* p, size_t n) {
    // Takes eight bytes per pass. The register is XORed into the first four; p[0] has seven bytes
    // after it and so uses table 7, while p[7] has none and uses table 0.
    while (n >= 8) {
        uint32_t a = crc ^ (uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
        uint32_t b = uint32_t{p[4]} | uint32_t{p[5]} << 8 | uint32_t{p[6]} << 16 | uint32_t{p[7]} << 24;
        crc = kCrc[7][a & 0xFF] ^ kCrc[6][(a >> 8) & 0xFF] ^ kCrc[5][(a >> 16) & 0xFF] ^ kCrc[4][a >> 24] ^
              kCrc[3][b & 0xFF] ^ kCrc[2][(b >> 8) & 0xFF] ^ kCrc[1][(b >> 16) & 0xFF] ^ kCrc[0][b >> 24];
        p += 8;
        n -= 8;
    }
    while (n--) crc = kCrc[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return crc;
}

#if defined(__x86_64__)
// Lets these functions use the instructions without raising the CPU requirement of the whole
// build. In return, they may run only after HasClmul has returned true.
#define IRONHOWL_CRC_CLMUL __attribute__((target("pclmul,sse4.1")))

// Multiplies the low halves of x and k, and the high halves, without carries, then XORs both
// products into next. This carries x forward by the distance k was made for; the result matches
// modulo the polynomial, not bit for bit.
IRONHOWL_CRC_CLMUL __m128i Fold(__m128i x, __m128i k, __m128i next) {
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)), next);
}

// An unaligned load, so callers may pass any byte address.
IRONHOWL_CRC_CLMUL __m128i Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// n >= 64 and a multiple of 16. Folds four 128-bit lanes 512 bits ahead, then into one, then
// reduces to 32 bits (Barrett); the constants are powers of x modulo the reflected polynomial for
// those distances, then P and mu, as in Intel's "Fast CRC Computation for Generic Polynomials
// Using PCLMULQDQ".
IRONHOWL_CRC_CLMUL uint32_t Crc32Clmul(uint32_t crc, const uint8_t* p, size_t n) {
    const __m128i k512 = _mm_set_epi64x(0x1c6e41596, 0x154442bd4);
    const __m128i k128 = _mm_set_epi64x(0x0ccaa009e, 0x1751997d0);
    const __m128i k32 = _mm_set_epi64x(0, 0x163cd6124);
    const __m128i barrett = _mm_set_epi64x(0x1f7011641, 0x1db710641);
    // Keeps 32-bit elements 0 and 2 and clears the others, so the reductions below multiply 32-bit
    // values.
    const __m128i low32 = _mm_setr_epi32(-1, 0, -1, 0);
    // The running register enters through the first four message bytes, just as in the table
    // version.
    __m128i x1 = _mm_xor_si128(Load(p), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x2 = Load(p + 16), x3 = Load(p + 32), x4 = Load(p + 48);
    // The four lanes do not depend on each other, so their multiplications can overlap in the CPU.
    // The loop leaves n at 0, 16, 32 or 48.
    for (p += 64, n -= 64; n >= 64; p += 64, n -= 64) {
        x1 = Fold(x1, k512, Load(p));
        x2 = Fold(x2, k512, Load(p + 16));
        x3 = Fold(x3, k512, Load(p + 32));
        x4 = Fold(x4, k512, Load(p + 48));
    }
    // x1 holds the earliest bytes, so the lanes must be merged in this order, each fold moving the
    // sum 16 bytes ahead onto the next lane.
    x1 = Fold(Fold(Fold(x1, k128, x2), k128, x3), k128, x4);
    for (; n >= 16; p += 16, n -= 16) x1 = Fold(x1, k128, Load(p));
    // Selector 0x10 multiplies the low half of x1 by the high half of k128, folding the low 64
    // bits into what remains above them. The next step does the same for 32 bits.
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, k128, 0x10));
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 4), _mm_clmulepi64_si128(_mm_and_si128(x1, low32), k32, 0x00));
    // Multiplies by mu in the high half of barrett and then by P in the low half. The final XOR
    // clears the low 32 bits and leaves the remainder in element 1, which is what gets extracted.
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), barrett, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), barrett, 0x00);
    return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, t), 1));
}

// The static local is initialised once even when several threads arrive together, which matters
// because entries may be read concurrently.
bool HasClmul() {
    static const bool has = [] {
        __builtin_cpu_init();  // may run before the constructors that would otherwise do it
        return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    }();
    return has;
}
#endif

}  // namespace

// The crc argument is the finished checksum of the preceding bytes, so Crc32(b, Crc32(a)) equals
// the checksum of a followed by b. The inversion here undoes the one at the return; with no bytes
// the two cancel and crc comes back unchanged.
uint32_t BundleFormat::Crc32(std::span<const uint8_t> bytes, uint32_t crc) {
    const uint8_t* p = bytes.data();
    size_t n = bytes.size();
    crc = ~crc;
#if defined(__x86_64__)
    // The 64-byte minimum is a precondition of Crc32Clmul, which loads four lanes before it tests
    // n.
    if (n >= 64 && HasClmul()) {
        // Rounds down to a multiple of 16. For 100 bytes, 96 are folded and the last 4 go to the
        // tables, which continue from the same uninverted register.
        const size_t folded = n & ~size_t{15};
        crc = Crc32Clmul(crc, p, folded);
        p += folded;
        n -= folded;
    }
#endif
    return ~Crc32Tables(crc, p, n);
}

// ---------------------------------------------------------------------------------------------
// Paths

namespace {

// Quotes a path for a message: non-printable bytes as \xNN, long ones shortened.
std::string Quote(std::string_view path) {
    std::string out = "'";
    // The limit counts input bytes; escaped bytes make the text longer, as each becomes four
    // characters.
    size_t shown = std::min<size_t>(path.size(), 200);
    for (size_t i = 0; i < shown; ++i) {
        auto c = static_cast<unsigned char>(path[i]);
        // Backslashes are escaped too, so a path containing the literal text \x0A cannot be
        // mistaken for one containing a newline. The unsigned type keeps bytes from 0x80 up out of
        // the first test.
        if (c < 0x20 || c == 0x7F || c == '\\') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (shown < path.size()) out += "...";
    return out + "'";
}

// Length of the UTF-8 sequence at s[i], or 0 when it is not well formed (overlong forms,
// surrogates and code points above U+10FFFF included).
size_t Utf8Length(std::string_view s, size_t i) {
    // The caller guarantees i < s.size(); the bytes after the first are bounds-checked below.
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    if (c < 0x80) return 1;
    size_t len;
    uint32_t cp;
    // Lead bytes C0 and C1 could only start overlong forms, and F5 and above would pass U+10FFFF,
    // so they fall through to 0 along with stray continuation bytes. Two-byte forms therefore need
    // no overlong test later.
    if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
    else return 0;
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 starts as 0x03 and becomes 0x03 << 6 | 0x29
        // = 0xE9.
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Catches what the lead byte cannot show: E0 80 80 decodes to 0, below the three-byte minimum
    // of 0x800, and F4 90 80 80 decodes to 0x110000.
    if ((len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

// Shared by Normalise and IsCanonical: checks everything but case.
bool CheckPathShape(std::string_view path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "path " + Quote(path) + " " + why;
        return false;
    };
    // Must come before the checks below, since front() on an empty view is undefined.
    if (path.empty()) {
        if (error) *error = "empty path";
        return false;
    }
    if (path.size() > BundleFormat::MaxPathBytes)
        return fail("is " + std::to_string(path.size()) + " bytes, over the limit of " +
                    std::to_string(BundleFormat::MaxPathBytes));
    // Moves one whole UTF-8 sequence at a time. Testing the first byte for the forbidden ASCII
    // values is enough, because continuation bytes are all 0x80 or higher.
    for (size_t i = 0; i < path.size();) {
        auto c = static_cast<unsigned char>(path[i]);
        if (c == '\\') return fail("contains a backslash (use '/')");
        if (c == 0) return fail("contains a NUL byte");
        if (c < 0x20 || c == 0x7F) return fail("contains a control character");
        size_t n = Utf8Length(path, i);
        if (n == 0) return fail("is not valid UTF-8");
        i += n;
    }
    if (path.front() == '/') return fail("is absolute");
    // Matches "c:" and "c:/x". The cast matters because isalpha is undefined for negative char
    // values.
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])) &&
        (path.size() == 2 || path[2] == '/'))
        return fail("is absolute (drive letter)");
    size_t start = 0;
    // Checks one component per pass. For "a/" the second pass starts at the end of the path, where
    // substr yields an empty part, so a trailing slash is rejected as an empty component.
    while (true) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty()) return fail("has an empty component");
        if (part == ".") return fail("has a '.' component");
        if (part == "..") return fail("has a '..' component");
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace

// Changing only A-Z keeps the length and the UTF-8 validity, so the result needs no second check.
// The explicit range also keeps it independent of the locale.
std::optional<std::string> BundlePath::Normalise(std::string_view path, std::string* error) {
    if (!CheckPathShape(path, error)) return std::nullopt;
    std::string out(path);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool BundlePath::IsCanonical(std::string_view path, std::string* error) {
    if (!CheckPathShape(path, error)) return false;
    if (std::any_of(path.begin(), path.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
        if (error) *error = "path " + Quote(path) + " is not lower-case";
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Reading

namespace {

// Built from single bytes, so it gives the same value on any host byte order and works on TOC
// fields left unaligned by the variable-length paths before them.
uint32_t Get32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
uint64_t Get64(const uint8_t* p) { return uint64_t{Get32(p)} | uint64_t{Get32(p + 4)} << 32; }

// Formats a range as offset+size, so 100 bytes at offset 40 read "40+100" in messages.
std::string Range(uint64_t offset, uint64_t size) { return std::to_string(offset) + "+" + std::to_string(size); }

std::string Hex32(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", v);
    return buf;
}

}  // namespace

std::unique_ptr<BundleFile> BundleFile::Open(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<BundleFile> {
        if (error) *error = "bundle " + path + ": " + why;
        return nullptr;
    };
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(std::string("cannot open: ") + std::strerror(errno));
    // Closes the descriptor on every way out, exceptions included. It is created after the open
    // check, so it never holds a negative descriptor.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(std::string("cannot stat: ") + std::strerror(errno));
    // A directory can be opened read-only too, and st_size is a dependable byte count only for
    // regular files.
    if (!S_ISREG(st.st_mode)) return fail("not a regular file");
    std::vector<uint8_t> bytes;
    try {
        bytes.resize(static_cast<size_t>(st.st_size));
    } catch (const std::bad_alloc&) {
        return fail("cannot allocate " + std::to_string(st.st_size) + " bytes to read it");
    }
    size_t done = 0;
    // read may return fewer bytes than asked for, so done tracks the progress. An interrupted call
    // is retried, and end of file before the expected size is an error. An empty file skips the
    // loop and is rejected by Parse.
    while (done < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::string("read failed: ") + std::strerror(errno));
        if (n == 0) return fail("file shrank while reading (" + std::to_string(done) + " of " +
                                std::to_string(bytes.size()) + " bytes)");
        done += static_cast<size_t>(n);
    }
    return FromMemory(std::move(bytes), path, error);
}

std::unique_ptr<BundleFile> BundleFile::FromMemory(std::vector<uint8_t> bytes, std::string label, std::string* error) {
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<BundleFile> bundle(new BundleFile);
    bundle->label_ = std::move(label);
    // Label and bytes must be in place before Parse, which reads both. If it fails, the partly
    // filled bundle is destroyed here and no caller sees it.
    bundle->bytes_ = std::move(bytes);
    if (!bundle->Parse(error)) return nullptr;
    return bundle;
}

// Checks go from the outside in: each size or count is bounded before it is used to read, reserve
// or subtract. Reordering them can cause reads past the buffer or wrapped arithmetic.
bool BundleFile::Parse(std::string* error) {
    using namespace BundleFormat;
    auto fail = [&](const std::string& why) {
        if (error) *error = "bundle " + label_ + ": " + why;
        return false;
    };
    const uint8_t* data = bytes_.data();
    const uint64_t fileSize = bytes_.size();
    if (fileSize == 0) return fail("file is empty");
    if (fileSize < HeaderSize)
        return fail("file is " + std::to_string(fileSize) + " bytes, too small for the " +
                    std::to_string(HeaderSize) + "-byte header (truncated?)");
    if (std::memcmp(data, Magic, sizeof Magic) != 0) return fail("wrong magic (not an IHBUNDLE file)");
    const uint32_t version = Get32(data + 8);
    const uint32_t count = Get32(data + 12);
    const uint64_t tocOffset = Get64(data + 16);
    const uint64_t tocSize = Get64(data + 24);
    const uint32_t flags = Get32(data + 32);
    const uint32_t reserved = Get32(data + 36);
    if (version != Version)
        return fail("unsupported format version " + std::to_string(version) + " (this build reads version " +
                    std::to_string(Version) + ")");
    if (flags != 0) return fail("unknown header flags " + Hex32(flags));
    if (reserved != 0) return fail("reserved header field is " + std::to_string(reserved) + ", expected 0");
    // Comes before the reserve calls, so a damaged count cannot ask for an enormous allocation.
    if (count > MaxEntries)
        return fail("entry count " + std::to_string(count) + " exceeds the limit of " + std::to_string(MaxEntries));
    if (tocOffset < HeaderSize)
        return fail("TOC offset " + std::to_string(tocOffset) + " overlaps the " + std::to_string(HeaderSize) +
                    "-byte header");
    // Compares by subtraction because tocOffset + tocSize could wrap around 64 bits. The first
    // half ensures that fileSize - tocOffset does not wrap either.
    if (tocOffset > fileSize || tocSize > fileSize - tocOffset)
        return fail("TOC range " + Range(tocOffset, tocSize) + " exceeds file size " + std::to_string(fileSize));
    // The smallest record is 36 fixed bytes plus a one-byte path, so 3 entries need at least 111
    // bytes. This also ties the memory reserved below to the real size of the file.
    const uint64_t minToc = uint64_t{count} * (TocEntryFixedSize + 1);
    if (tocSize < minToc)
        return fail("TOC size " + std::to_string(tocSize) + " is too small for " + std::to_string(count) +
                    " entries (at least " + std::to_string(minToc) + " bytes)");
    const uint64_t tocEnd = tocOffset + tocSize;

    entries_.reserve(count);
    names_.reserve(count);
    index_.reserve(count);
    // pos never passes tocEnd: every advance follows a check that enough bytes remain, so tocEnd -
    // pos cannot wrap.
    uint64_t pos = tocOffset;
    for (uint32_t i = 0; i < count; ++i) {
        const std::string at = "entry " + std::to_string(i);
        if (tocEnd - pos < 4) return fail(at + ": TOC ends inside the entry (truncated TOC)");
        const uint32_t pathLen = Get32(data + pos);
        pos += 4;
        if (pathLen == 0 || pathLen > MaxPathBytes)
            return fail(at + ": path length " + std::to_string(pathLen) + " outside 1.." + std::to_string(MaxPathBytes));
        // The length field is already consumed, so 32 of the 36 fixed bytes remain. This one check
        // covers the path and all the Get32 and Get64 reads that follow it.
        if (tocEnd - pos < pathLen + (TocEntryFixedSize - 4)) return fail(at + ": TOC ends inside the entry (truncated TOC)");
        std::string path(reinterpret_cast<const char*>(data + pos), pathLen);
        pos += pathLen;
        std::string why;
        // Lookup depends on this: it lower-cases queries, so a stored path with capitals could
        // never be found.
        if (!BundlePath::IsCanonical(path, &why)) return fail(at + ": " + why);
        const std::string named = at + " " + Quote(path);
        const uint32_t method = Get32(data + pos);
        const uint64_t offset = Get64(data + pos + 4);
        const uint64_t stored = Get64(data + pos + 12);
        const uint64_t size = Get64(data + pos + 20);
        const uint32_t crc = Get32(data + pos + 28);
        pos += TocEntryFixedSize - 4;

        // The limit also keeps size within int, which the LZ4 calls take.
        if (size > MaxEntryBytes)
            return fail(named + ": uncompressed size " + std::to_string(size) + " exceeds the limit of " +
                        std::to_string(MaxEntryBytes) + " bytes");
        if (method == static_cast<uint32_t>(Method::Stored)) {
            if (stored != size)
                return fail(named + ": stored entry has data size " + std::to_string(stored) +
                            " but uncompressed size " + std::to_string(size));
        } else if (method == static_cast<uint32_t>(Method::Lz4)) {
            // The bound is LZ4's worst case for incompressible data, size + size / 255 + 16, so
            // 1000 bytes give 1019. Zero stored bytes are refused even for an empty entry, because
            // a valid block has at least one token byte.
            const auto bound = static_cast<uint64_t>(LZ4_compressBound(static_cast<int>(size)));
            if (stored == 0 || stored > bound)
                return fail(named + ": LZ4 data size " + std::to_string(stored) + " impossible for " +
                            std::to_string(size) + " uncompressed bytes (1.." + std::to_string(bound) + ")");
            // Stops a tiny block from claiming a huge output buffer: 10 stored bytes may give at
            // most 2550. The product cannot overflow, as stored is already bounded above.
            if (size > stored * MaxLz4Ratio)
                return fail(named + ": uncompressed size " + std::to_string(size) + " impossible for " +
                            std::to_string(stored) + " bytes of LZ4 data");
        } else {
            return fail(named + ": unknown compression method " + std::to_string(method));
        }
        if (offset > fileSize || stored > fileSize - offset)
            return fail(named + " data range " + Range(offset, stored) + " exceeds file size " + std::to_string(fileSize));
        // An entry without stored bytes occupies nothing, so its offset need only lie within the
        // file.
        if (stored > 0 && offset < HeaderSize)
            return fail(named + " data range " + Range(offset, stored) + " overlaps the header");
        // Ranges are half-open, so with a TOC at 40+100, data starting at 140 is accepted. The sum
        // cannot wrap because the range was just shown to fit the file.
        if (stored > 0 && offset < tocEnd && offset + stored > tocOffset)
            return fail(named + " data range " + Range(offset, stored) + " overlaps the TOC " + Range(tocOffset, tocSize));
        // The index value is the position the entry is about to take, so this must run before the
        // push_back. The path is copied here and into names_, and moved only in the last use.
        auto [it, inserted] = index_.emplace(path, entries_.size());
        if (!inserted) return fail(named + ": duplicate path (also entry " + std::to_string(it->second) + ")");
        names_.push_back(path);
        entries_.push_back(Entry{std::move(path), static_cast<Method>(method), offset, stored, size, crc});
    }
    if (pos != tocEnd)
        return fail("TOC has " + std::to_string(tocEnd - pos) + " bytes left after the last of " +
                    std::to_string(count) + " entries");

    // Sorts positions rather than entries_, whose order must keep matching names_ and index_.
    std::vector<size_t> order;
    order.reserve(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].storedSize > 0) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return entries_[a].offset < entries_[b].offset; });
    // Comparing neighbours is enough: while earlier pairs are disjoint, the previous entry has the
    // furthest end so far. After 140+60, an entry at 200 passes and one at 199 fails.
    for (size_t k = 1; k < order.size(); ++k) {
        const Entry& prev = entries_[order[k - 1]];
        const Entry& cur = entries_[order[k]];
        if (cur.offset < prev.offset + prev.storedSize) {
            // Names the later TOC entry first, whichever of the two comes first in the file.
            size_t a = std::min(order[k - 1], order[k]), b = std::max(order[k - 1], order[k]);
            return fail("entry " + std::to_string(b) + " " + Quote(entries_[b].path) + " data range " +
                        Range(entries_[b].offset, entries_[b].storedSize) + " overlaps entry " + std::to_string(a) +
                        " " + Quote(entries_[a].path) + " " + Range(entries_[a].offset, entries_[a].storedSize));
        }
    }
    return true;
}

const BundleFile::Entry* BundleFile::Lookup(std::string_view path) const {
    // A lower-case query is looked up without a copy, thanks to the transparent hash. Stored paths
    // have no capitals, so a query with some misses here and is retried in lower case.
    auto it = index_.find(path);
    if (it == index_.end() && std::any_of(path.begin(), path.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
        std::string lower(path);
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        it = index_.find(lower);
    }
    return it == index_.end() ? nullptr : &entries_[it->second];
}

bool BundleFile::Contains(std::string_view path) const { return Lookup(path) != nullptr; }

// The pointer refers into entries_, so it is valid only while the bundle lives; it is null for an
// unknown path.
const BundleFile::Entry* BundleFile::Info(std::string_view path) const { return Lookup(path); }

std::optional<std::vector<uint8_t>> BundleFile::Read(std::string_view path, std::string* error) const {
    const Entry* entry = Lookup(path);
    if (!entry) {
        if (error) *error = "bundle " + label_ + ": no asset " + Quote(path);
        return std::nullopt;
    }
    // Lookup returns a pointer into entries_, so the subtraction gives the entry's position.
    return ReadEntry(static_cast<size_t>(entry - entries_.data()), error);
}

std::optional<std::vector<uint8_t>> BundleFile::ReadEntry(size_t index, std::string* error) const {
    if (index >= entries_.size()) {
        if (error) *error = "bundle " + label_ + ": no entry " + std::to_string(index) + " (it has " +
                            std::to_string(entries_.size()) + ")";
        return std::nullopt;
    }
    const Entry& e = entries_[index];
    // Logs before moving the message into *error, since the moved-from string can no longer be
    // relied on.
    auto damaged = [&](const std::string& why) -> std::optional<std::vector<uint8_t>> {
        std::string message = "bundle " + label_ + ": asset " + Quote(e.path) + " is damaged: " + why;
        Debug::LogWarning(message);
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    // Parse checked offset + storedSize <= file size and size <= MaxEntryBytes, so these fit.
    const auto* src = bytes_.data() + e.offset;
    std::vector<uint8_t> out;
    try {
        out.resize(static_cast<size_t>(e.size));
    } catch (const std::bad_alloc&) {
        return damaged("cannot allocate " + std::to_string(e.size) + " bytes");
    }
    if (e.method == BundleFormat::Method::Stored) {
        // With size 0 the vector's data pointer may be null, which memcpy does not allow even for
        // zero bytes.
        if (e.size > 0) std::memcpy(out.data(), src, static_cast<size_t>(e.size));
    } else {
        char empty = 0;  // LZ4 wants a real destination pointer even for an empty entry
        char* dst = e.size > 0 ? reinterpret_cast<char*>(out.data()) : &empty;
        // The output capacity is exactly e.size, so a block that would expand further gives a
        // negative result instead of writing past the buffer. A shorter result is caught by the
        // comparison below.
        int n = LZ4_decompress_safe(reinterpret_cast<const char*>(src), dst, static_cast<int>(e.storedSize),
                                    static_cast<int>(e.size));
        if (n < 0)
            return damaged("LZ4 data (" + std::to_string(e.storedSize) + " bytes) does not decompress to the " +
                           std::to_string(e.size) + " bytes the TOC gives");
        if (static_cast<uint64_t>(n) != e.size)
            return damaged("decompressed to " + std::to_string(n) + " bytes, the TOC gives " + std::to_string(e.size));
    }
    // Taken over the uncompressed bytes, so it covers the decompression as well as the stored
    // data. An empty entry has CRC 0, and its TOC record must say so.
    const uint32_t crc = BundleFormat::Crc32(out);
    if (crc != e.crc32) return damaged("checksum mismatch (CRC-32 " + Hex32(crc) + ", the TOC gives " + Hex32(e.crc32) + ")");
    return out;
}

}  // namespace Engine
