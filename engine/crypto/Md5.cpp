/*
 * Computes an MD5 digest in one EVP call and can spell it in hex; the text overloads view the
 * characters as bytes, so both kinds of input take the same path.
 */
#include "engine/crypto/Md5.h"

#include "engine/core/Log.h"

#include <openssl/err.h>
#include <openssl/evp.h>

namespace Engine {

std::array<uint8_t, 16> Md5::Digest(std::span<const uint8_t> bytes) {
    std::array<uint8_t, 16> digest{};
    unsigned int len = 0;
    // Failure reaches the log but not the caller, who gets sixteen zero bytes, or 32 '0'
    // characters from Hex, whatever the input was.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &len, EVP_md5(), nullptr) != 1 || len != digest.size()) {
        ERR_clear_error();
        digest.fill(0);
        Debug::LogError("MD5 is not available from OpenSSL (FIPS mode?); returning an all-zero digest");
    }
    return digest;
}

std::array<uint8_t, 16> Md5::Digest(std::string_view text) {
    return Digest(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string Md5::Hex(std::span<const uint8_t> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    const auto digest = Digest(bytes);
    std::string out(32, '0');
    for (size_t i = 0; i < digest.size(); ++i) {
        // High half first: the byte 0x3A becomes '3', then 'a'.
        out[2 * i] = digits[digest[i] >> 4];
        out[2 * i + 1] = digits[digest[i] & 0xF];
    }
    return out;
}

std::string Md5::Hex(std::string_view text) {
    return Hex(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace Engine
