#pragma once
// MD5 (OpenSSL EVP) for content hashes and cache names; not for anything security-relevant.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

class Md5 {
public:
    static std::array<uint8_t, 16> Digest(std::span<const uint8_t> bytes);
    static std::array<uint8_t, 16> Digest(std::string_view text);
    // 32 lower-case hex characters.
    static std::string Hex(std::span<const uint8_t> bytes);
    static std::string Hex(std::string_view text);
};

}  // namespace Engine
