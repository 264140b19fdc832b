/*
 * Decrypts a stream piece by piece: the first 16 bytes collect into the IV, the cipher is then set
 * up, and the remaining bytes pass through it to the end of the caller's buffer. Update runs as
 * often as needed, then Final once. Pass the same buffer each time and leave its contents alone in
 * between, because a failure cuts it back to the recorded start. A non-empty error_ marks the
 * stream as failed, and later calls return false at once.
 */
#include "engine/crypto/AesStreamDecryptor.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>

namespace Engine {

namespace {

constexpr size_t kMaxPiece = size_t{1} << 30;  // EVP takes int lengths

const EVP_CIPHER* CipherFor(size_t keySize) {
    switch (keySize) {
        case 16: return EVP_aes_128_cbc();
        case 24: return EVP_aes_192_cbc();
        case 32: return EVP_aes_256_cbc();
        default: return nullptr;
    }
}

}  // namespace

struct AesStreamDecryptor::Cipher {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~Cipher() { EVP_CIPHER_CTX_free(ctx); }
};

AesStreamDecryptor::AesStreamDecryptor(std::vector<uint8_t> key) : key_(std::move(key)) {}

AesStreamDecryptor::~AesStreamDecryptor() { OPENSSL_cleanse(key_.data(), key_.size()); }

// Keeps the first reason. Until the cipher is ready outStart_ is SIZE_MAX, so an earlier failure
// leaves out untouched.
bool AesStreamDecryptor::Fail(std::vector<uint8_t>& out, std::string why) {
    ERR_clear_error();
    if (error_.empty()) error_ = std::move(why);
    if (outStart_ != SIZE_MAX && outStart_ <= out.size()) {
        OPENSSL_cleanse(out.data() + outStart_, out.size() - outStart_);  // whatever a wrong key produced
        out.resize(outStart_);
    }
    cipher_.reset();
    return false;
}

bool AesStreamDecryptor::Update(std::span<const uint8_t> bytes, std::vector<uint8_t>& out) {
    if (!error_.empty()) return false;
    // The IV may arrive split: pieces of 10 and 20 bytes give it 10 and then 6, and the other 14
    // are ciphertext.
    if (ivHave_ < Aes::IvSize) {
        const size_t take = std::min(bytes.size(), Aes::IvSize - ivHave_);
        std::copy_n(bytes.data(), take, iv_ + ivHave_);
        ivHave_ += take;
        bytes = bytes.subspan(take);
        if (ivHave_ < Aes::IvSize) return true;
        const EVP_CIPHER* cipher = CipherFor(key_.size());
        if (!cipher) return Fail(out, "AES key is " + std::to_string(key_.size()) + " bytes; it must be 16, 24 or 32");
        cipher_ = std::make_unique<Cipher>();
        if (!cipher_->ctx || EVP_DecryptInit_ex(cipher_->ctx, cipher, nullptr, key_.data(), iv_) != 1)
            return Fail(out, "AES decryption failed to initialise");
        outStart_ = out.size();
    }
    while (!bytes.empty()) {
        const size_t n = std::min(bytes.size(), kMaxPiece);
        const size_t at = out.size();
        out.resize(at + n + Aes::BlockSize);  // room for the block EVP holds back
        int len = 0;
        if (EVP_DecryptUpdate(cipher_->ctx, out.data() + at, &len, bytes.data(), static_cast<int>(n)) != 1)
            return Fail(out, "AES decryption failed");
        // Cuts the buffer to what was really written. A first piece of 16 bytes writes nothing,
        // since that block may be the last and hold the padding.
        out.resize(at + static_cast<size_t>(len));
        cipherBytes_ += n;
        bytes = bytes.subspan(n);
    }
    return true;
}

bool AesStreamDecryptor::Final(std::vector<uint8_t>& out) {
    if (!error_.empty()) return false;
    // Getting past this test also means cipher_ exists, because Update creates it as soon as the
    // IV is complete.
    if (ivHave_ < Aes::IvSize || cipherBytes_ == 0 || cipherBytes_ % Aes::BlockSize != 0)
        return Fail(out, "encrypted data is " + std::to_string(ivHave_ + cipherBytes_) +
                             " bytes; it must be a 16-byte IV followed by a non-zero multiple of 16 bytes");
    const size_t at = out.size();
    out.resize(at + Aes::BlockSize);
    int len = 0;
    if (EVP_DecryptFinal_ex(cipher_->ctx, out.data() + at, &len) != 1)
        return Fail(out, "AES decryption failed: bad padding (wrong key or damaged data)");
    out.resize(at + static_cast<size_t>(len));
    // The stream ends here; both Final and an Update with data need cipher_, so neither may
    // follow.
    cipher_.reset();
    return true;
}

}  // namespace Engine
