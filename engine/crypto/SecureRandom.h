#pragma once
// Cryptographically secure random bytes (OpenSSL RAND_bytes). Safe to call from any thread.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class SecureRandom {
public:
    // Fills out; false and *error when the generator fails (out is then zeroed).
    static bool Fill(std::span<uint8_t> out, std::string* error = nullptr);
    // n random bytes; throws std::runtime_error when the generator fails (never returns weak bytes).
    static std::vector<uint8_t> Bytes(size_t n);
};

}  // namespace Engine
