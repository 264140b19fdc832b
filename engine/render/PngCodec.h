#pragma once
// PNG encoding of RGBA8 pixels for textures and screenshots.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace Engine {

// rows: height rows of width × 4 bytes, bottom row first (OpenGL's order); the PNG is top first.
std::vector<uint8_t> EncodePngBottomUp(const uint8_t* rgba, int width, int height);
// Writes the bytes (creating parent folders); logs and returns false on failure.
bool WriteFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace Engine
