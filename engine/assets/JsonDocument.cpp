/*
 * Turns untrusted bytes into a JSON value or a warning, and makes outside text fit for log
 * messages. The cheap checks run first: size, then a single scan for nesting depth, and only then
 * the real parser, which builds the whole document in memory.
 */
#include "engine/assets/JsonDocument.h"

#include <algorithm>
#include <cstdio>

namespace Engine {
namespace {
// The deepest nesting of arrays and objects, found without parsing (strings skipped).
int NestingDepth(std::span<const uint8_t> bytes) {
    // Brackets inside strings must not count: ["[["] has depth 1. An escaped quote does not end a
    // string, so the character after a backslash is passed over.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (uint8_t b : bytes) {
        if (inString) {
            if (escaped) escaped = false;
            else if (b == '\\') escaped = true;
            else if (b == '"') inString = false;
        } else if (b == '"') {
            inString = true;
        } else if (b == '[' || b == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (b == ']' || b == '}') {
            --depth;
        }
    }
    return deepest;
}
}  // namespace

std::optional<nlohmann::json> ParseJsonDocument(std::span<const uint8_t> bytes, LoadReport& report) {
    if (bytes.size() > JsonLimits::MaxDocumentBytes) {
        report.Warn("document of " + std::to_string(bytes.size()) + " bytes is over the limit of " +
                    std::to_string(JsonLimits::MaxDocumentBytes));
        return std::nullopt;
    }
    if (NestingDepth(bytes) > JsonLimits::MaxDepth) {
        report.Warn("nesting deeper than " + std::to_string(JsonLimits::MaxDepth) + " levels");
        return std::nullopt;
    }
    // The parser throws on malformed input. Catching it here lets callers test one optional for
    // every kind of refusal.
    try {
        return nlohmann::json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::exception& e) {
        report.Warn(std::string("malformed JSON: ") + e.what());
        return std::nullopt;
    }
}

std::string Quote(std::string_view text) {
    constexpr size_t kShown = 80;
    std::string out = "'";
    for (size_t i = 0; i < text.size() && i < kShown; ++i) {
        // Without the unsigned type, bytes from 0x80 up could be negative and be escaped as
        // control characters, garbling UTF-8 text.
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > kShown) out += "...";
    return out + "'";
}

}  // namespace Engine
