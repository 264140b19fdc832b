#pragma once
// Whole-file reads and writes for the content tools.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Tools {

// nullopt and *error (naming the file) when it cannot be read.
std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& path, std::string* error);

// Writes next to path, then renames into place, so a build step that fails half-way never leaves
// a truncated output that looks up to date. Creates the parent folders.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string* error);

}  // namespace Tools
