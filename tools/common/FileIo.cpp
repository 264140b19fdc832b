/*
 * Reads a file in one go, or replaces one through a temporary file and a rename; both report
 * failure by return value and fill the error string if the caller gave one.
 */
#include "tools/common/FileIo.h"

#include <unistd.h>

#include <fstream>
#include <system_error>

namespace Tools {

namespace fs = std::filesystem;

std::optional<std::vector<uint8_t>> ReadFile(const fs::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // Opening at the end makes tellg the size. Only -1 means failure; 0 is a valid empty file.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    std::vector<uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
    if (size >= 0) in.seekg(0).read(reinterpret_cast<char*>(bytes.data()), size);
    if (size < 0 || !in) {
        if (error) *error = "cannot read " + path.string();
        return std::nullopt;
    }
    return bytes;
}

bool WriteFileAtomically(const fs::path& path, std::span<const uint8_t> bytes, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot write " + path.string() + ": " + why;
        return false;
    };
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (ec) return fail(ec.message());
    const fs::path tmp = path.string() + ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a late error such as a full disk shows before the rename.
        out.close();
        if (!out) {
            fs::remove(tmp, ec);
            return fail("the write failed");
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        // A separate code, so that the cleanup does not overwrite the reason reported below.
        std::error_code ignored;
        fs::remove(tmp, ignored);
        return fail(ec.message());
    }
    return true;
}

}  // namespace Tools
