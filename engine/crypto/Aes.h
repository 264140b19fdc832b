#pragma once
// AES-CBC with PKCS#7 padding (OpenSSL EVP), and the encrypted-bundle form: a random 16-byte IV
// followed by the ciphertext of the whole file. The key length picks the variant: 16, 24 or 32
// bytes → AES-128/192/256; any other length is an error. Errors never include key material.
// Safe to call from any thread.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Aes {
public:
    static constexpr size_t BlockSize = 16;
    static constexpr size_t IvSize = 16;

    // Ciphertext of plaintext padded to a whole number of blocks (always 1..16 bytes of padding,
    // so the result is never empty). Empty and *error on a bad key or IV size or an OpenSSL failure.
    static std::vector<uint8_t> Encrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                        std::span<const uint8_t> plaintext, std::string* error = nullptr);
    // nullopt and *error on a bad key or IV size, a ciphertext that is empty or not a whole number
    // of blocks, or bad padding (which is what a wrong key almost always gives).
    static std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                                       std::span<const uint8_t> ciphertext, std::string* error = nullptr);

    // IV (from SecureRandom) + Encrypt(key, IV, plaintext): a 32-byte plaintext gives 16 + 48 bytes.
    static std::vector<uint8_t> EncryptWithIv(std::span<const uint8_t> key, std::span<const uint8_t> plaintext,
                                              std::string* error = nullptr);
    // Splits off the IV and decrypts the rest; data shorter than IV + one block, or whose rest is
    // not a whole number of blocks, is an error.
    static std::optional<std::vector<uint8_t>> DecryptWithIv(std::span<const uint8_t> key, std::span<const uint8_t> data,
                                                             std::string* error = nullptr);

    // The game's key: the first `size` bytes (16, 24 or 32) of the key text's UTF-8. A shorter
    // text is an error, never padded.
    static std::optional<std::vector<uint8_t>> KeyFromText(std::string_view text, size_t size, std::string* error = nullptr);
};

}  // namespace Engine
