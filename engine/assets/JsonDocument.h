#pragma once
// Parsing JSON documents from outside (bundles, resources): bounded before and while parsing, so
// hostile input costs bounded memory and stack, and every refusal is one warning.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/assets/LoadReport.h"

namespace Engine {

namespace JsonLimits {
inline constexpr size_t MaxDocumentBytes = size_t{16} << 20;
inline constexpr int MaxDepth = 64;  // arrays and objects inside each other
inline constexpr size_t MaxStringBytes = 64 * 1024;
inline constexpr size_t MaxElements = 100'000;  // of one array or map field
inline constexpr size_t MaxObjects = 20'000;    // game objects of one template or scene
inline constexpr size_t MaxComponentsPerObject = 64;
}  // namespace JsonLimits

// nullopt and a warning when the bytes are too many, nest too deep or are not valid JSON.
std::optional<nlohmann::json> ParseJsonDocument(std::span<const uint8_t> bytes, LoadReport& report);

// Outside text in a message: quoted, cut short, control characters escaped.
std::string Quote(std::string_view text);

}  // namespace Engine
