#pragma once
// Decrypts the encrypted-bundle form (a 16-byte IV, then AES-CBC/PKCS#7 ciphertext) as it arrives
// in pieces of any size, appending the plaintext to a buffer: a large file is decrypted while it
// is read, each piece still in cache, and never held twice. One stream per object; any thread.
//
//   Engine::AesStreamDecryptor decrypt(key);
//   while (read piece) if (!decrypt.Update(piece, plain)) fail(decrypt.error());
//   if (!decrypt.Final(plain)) fail(decrypt.error());
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/crypto/Aes.h"

namespace Engine {

class AesStreamDecryptor {
public:
    // key: 16, 24 or 32 bytes (a bad size fails the first Update).
    explicit AesStreamDecryptor(std::vector<uint8_t> key);
    ~AesStreamDecryptor();
    AesStreamDecryptor(const AesStreamDecryptor&) = delete;
    AesStreamDecryptor& operator=(const AesStreamDecryptor&) = delete;

    // Appends what bytes decrypt to (possibly nothing yet) to out; false once the stream has failed.
    bool Update(std::span<const uint8_t> bytes, std::vector<uint8_t>& out);
    // Checks the length and the padding and appends the last block; false when the data is not
    // an IV and whole blocks, or does not decrypt (wrong key, damaged data). On failure the
    // plaintext written so far is wiped and out is cut back to where this stream started.
    bool Final(std::vector<uint8_t>& out);
    // Why the stream failed; never contains key material.
    const std::string& error() const { return error_; }

private:
    bool Fail(std::vector<uint8_t>& out, std::string why);

    std::vector<uint8_t> key_;
    struct Cipher;
    std::unique_ptr<Cipher> cipher_;
    uint8_t iv_[Aes::IvSize] = {};
    size_t ivHave_ = 0;
    size_t cipherBytes_ = 0;
    size_t outStart_ = SIZE_MAX;  // out's size when the first plaintext was appended
    std::string error_;
};

}  // namespace Engine
