/*
 * Encrypts and decrypts whole buffers with AES-CBC, reporting failure through the return value and
 * an optional message. Encrypt and Decrypt check the sizes, allocate an output with a spare block,
 * let Run drive the cipher through init, update and final, and trim the output to the length Run
 * returns. The pair that carries an IV builds on these two by putting the IV in front of the
 * ciphertext or splitting it off. Nothing is kept between calls, since each Run owns its cipher
 * context.
 */
#include "engine/crypto/Aes.h"

#include "engine/crypto/SecureRandom.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace Engine {

namespace {

// EVP takes int lengths: feed it at most this much per call.
constexpr size_t kChunk = size_t{1} << 30;

// nullptr marks an unsupported length, so this doubles as the size check for CheckParams,
// EncryptWithIv and KeyFromText.
const EVP_CIPHER* CipherFor(size_t keySize) {
    switch (keySize) {
        case 16: return EVP_aes_128_cbc();
        case 24: return EVP_aes_192_cbc();
        case 32: return EVP_aes_256_cbc();
        default: return nullptr;
    }
}

// The constant false lets a caller report and return in one statement; with a null error the
// message is dropped.
bool SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// The reason of the newest OpenSSL error, and an empty queue afterwards (the queue is per thread
// and would otherwise confuse the next caller).
std::string OpenSslReason() {
    unsigned long code = ERR_peek_last_error();
    std::string reason;
    if (code != 0) {
        char buf[256];
        ERR_error_string_n(code, buf, sizeof buf);
        reason = std::string(": ") + buf;
    }
    ERR_clear_error();
    return reason;
}

bool CheckParams(std::span<const uint8_t> key, std::span<const uint8_t> iv, std::string* error) {
    if (!CipherFor(key.size()))
        return SetError(error, "AES key is " + std::to_string(key.size()) + " bytes; it must be 16, 24 or 32");
    if (iv.size() != Aes::IvSize)
        return SetError(error, "AES IV is " + std::to_string(iv.size()) + " bytes; it must be 16");
    return true;
}

// Owning the context through this deleter frees it on each early return in Run.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// Runs the cipher over input into out (sized input + one block by the caller); returns the
// output length, or nullopt and *error.
std::optional<size_t> Run(bool encrypt, std::span<const uint8_t> key, std::span<const uint8_t> iv,
                          std::span<const uint8_t> input, std::vector<uint8_t>& out, std::string* error) {
    const char* what = encrypt ? "AES encryption" : "AES decryption";
    Ctx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) {
        SetError(error, std::string(what) + " failed: cannot allocate a cipher context" + OpenSslReason());
        return std::nullopt;
    }
    if (EVP_CipherInit_ex(ctx.get(), CipherFor(key.size()), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
        SetError(error, std::string(what) + " failed to initialise" + OpenSslReason());
        return std::nullopt;
    }
    // Output is counted apart from input because the two get out of step: EVP holds back an
    // incomplete block, and when decrypting with padding also the last whole one, until more data
    // or the final call.
    size_t written = 0;
    // An input of 3 GiB takes three updates of 1 GiB. Empty input skips the loop, and the final
    // call then writes the single padding block.
    for (size_t done = 0; done < input.size();) {
        const size_t n = std::min(kChunk, input.size() - done);
        int len = 0;
        if (EVP_CipherUpdate(ctx.get(), out.data() + written, &len, input.data() + done, static_cast<int>(n)) != 1) {
            SetError(error, std::string(what) + " failed" + OpenSslReason());
            return std::nullopt;
        }
        written += static_cast<size_t>(len);
        done += n;
    }
    int len = 0;
    // Encrypting writes the padded last block here: 32 bytes of input give 32 from the update and
    // 16 more now, 48 in all. Decrypting checks the padding here and releases the held block
    // without it.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &len) != 1) {
        SetError(error, encrypt ? "AES encryption failed" + OpenSslReason()
                                : "AES decryption failed: bad padding (wrong key or damaged data)");
        // The padding message is built without OpenSslReason, so on that path the error queue
        // still has to be emptied.
        ERR_clear_error();
        return std::nullopt;
    }
    return written + static_cast<size_t>(len);
}

}  // namespace

std::vector<uint8_t> Aes::Encrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                  std::span<const uint8_t> plaintext, std::string* error) {
    if (!CheckParams(key, iv, error)) return {};
    // Padding adds at most one block: 20 bytes of plaintext get a 36-byte buffer, of which 32 are
    // kept.
    std::vector<uint8_t> out(plaintext.size() + BlockSize);
    auto n = Run(true, key, iv, plaintext, out, error);
    if (!n) return {};
    out.resize(*n);
    return out;
}

std::optional<std::vector<uint8_t>> Aes::Decrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                                 std::span<const uint8_t> ciphertext, std::string* error) {
    if (!CheckParams(key, iv, error)) return std::nullopt;
    if (ciphertext.empty() || ciphertext.size() % BlockSize != 0) {
        SetError(error, "AES ciphertext is " + std::to_string(ciphertext.size()) +
                            " bytes; it must be a non-zero multiple of 16");
        return std::nullopt;
    }
    std::vector<uint8_t> out(ciphertext.size() + BlockSize);
    auto n = Run(false, key, iv, ciphertext, out, error);
    if (!n) {
        // The whole buffer is wiped because Run does not say how much it wrote before failing.
        // OPENSSL_cleanse is used since a compiler may drop a plain memset on memory about to be
        // freed.
        OPENSSL_cleanse(out.data(), out.size());  // whatever a wrong key produced
        return std::nullopt;
    }
    out.resize(*n);
    return out;
}

std::vector<uint8_t> Aes::EncryptWithIv(std::span<const uint8_t> key, std::span<const uint8_t> plaintext,
                                        std::string* error) {
    // Checked ahead of Encrypt's own test so that a bad key length is reported before random bytes
    // are drawn.
    if (!CipherFor(key.size())) {
        SetError(error, "AES key is " + std::to_string(key.size()) + " bytes; it must be 16, 24 or 32");
        return {};
    }
    uint8_t iv[IvSize];
    std::string why;
    if (!SecureRandom::Fill(iv, &why)) {
        SetError(error, "cannot make an AES IV: " + why);
        return {};
    }
    std::vector<uint8_t> body = Encrypt(key, iv, plaintext, error);
    // A successful result has at least one block, so empty means failure, and Encrypt has already
    // set the message.
    if (body.empty()) return {};
    std::vector<uint8_t> out;
    out.reserve(IvSize + body.size());
    out.insert(out.end(), iv, iv + IvSize);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::optional<std::vector<uint8_t>> Aes::DecryptWithIv(std::span<const uint8_t> key, std::span<const uint8_t> data,
                                                       std::string* error) {
    // The minimum of 32 bytes is tested first because data.size() - IvSize is unsigned and would
    // wrap around for shorter data.
    if (data.size() < IvSize + BlockSize || (data.size() - IvSize) % BlockSize != 0) {
        SetError(error, "encrypted data is " + std::to_string(data.size()) +
                            " bytes; it must be a 16-byte IV followed by a non-zero multiple of 16 bytes");
        return std::nullopt;
    }
    return Decrypt(key, data.first(IvSize), data.subspan(IvSize), error);
}

// Lengths count bytes, not characters: ten two-byte UTF-8 letters make 20 bytes, enough for a
// 16-byte key but not for 24. Bytes after the first size are ignored.
std::optional<std::vector<uint8_t>> Aes::KeyFromText(std::string_view text, size_t size, std::string* error) {
    if (!CipherFor(size)) {
        SetError(error, "AES key size " + std::to_string(size) + " is not 16, 24 or 32");
        return std::nullopt;
    }
    if (text.size() < size) {
        SetError(error, "AES key text is " + std::to_string(text.size()) + " bytes; AES-" + std::to_string(size * 8) +
                            " needs at least " + std::to_string(size));
        return std::nullopt;
    }
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    return std::vector<uint8_t>(p, p + size);
}

}  // namespace Engine
