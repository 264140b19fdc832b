/*
 * Encodes pixels to a PNG in memory through stb_image_write and writes byte buffers to disk; an
 * empty buffer stands for a failed encode in both steps, so a caller can chain the two and test
 * only the final bool.
 */
#include "engine/render/PngCodec.h"

#include <stb_image_write.h>

#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace Engine {

std::vector<uint8_t> EncodePngBottomUp(const uint8_t* rgba, int width, int height) {
    std::vector<uint8_t> out;
    if (width <= 0 || height <= 0) return out;
    // For 3 × 2 pixels the stride is 12: the encoder starts at byte 12, the last row, and steps
    // back to byte 0.
    const int stride = width * 4;
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<const uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(context)->insert(static_cast<std::vector<uint8_t>*>(context)->end(), bytes,
                                                             bytes + size);
    };
    // A negative stride starting at the last row writes the image top row first.
    stbi_write_png_to_func(append, &out, width, height, 4, rgba + static_cast<size_t>(stride) * (height - 1), -stride);
    return out;
}

bool WriteFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    // Keeps create_directories from throwing. It is not read: a folder that could not be made
    // shows up as a stream that fails to open.
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!bytes.empty() && file) return true;
    Debug::LogError("cannot write '" + path.string() + "'");
    return false;
}

}  // namespace Engine
