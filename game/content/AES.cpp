/*
 * Encrypts and decrypts bundle data with a key made from configured text and size. Every operation
 * first asks PreparedKey, which checks the configuration, reuses the cached key while text and
 * size are unchanged, and hands back a copy. The settings are shared by the whole process and
 * guarded by one mutex. Configure must run before any operation can succeed.
 */
#include "game/content/AES.h"

#include "engine/core/Log.h"
#include "engine/crypto/Aes.h"
#include "engine/crypto/AesStreamDecryptor.h"

#include <algorithm>
#include <mutex>

namespace Quarlow::Cryptography {

namespace {

struct Settings {
    std::mutex lock;
    std::function<std::string()> keyText;
    std::function<int()> keySize;
    // The prepared key and what it was made from, so it is made once per configuration.
    std::string preparedFrom;
    int preparedSize = 0;
    std::vector<uint8_t> key;
};

Settings& Current() {
    static Settings settings;
    return settings;
}

// Characters, not bytes: a key text of multi-byte characters still needs keySize of them.
size_t CharacterCount(const std::string& utf8) {
    size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: the two bytes C3 A9 of "é"
    // count as one.
    for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
    return count;
}

bool ValidKeySize(int size) { return size == 16 || size == 24 || size == 32; }

// The key for the current configuration, prepared again only when it changed; nullopt with a
// warning when it is not usable.
std::optional<std::vector<uint8_t>> PreparedKey() {
    // These three calls each take the lock themselves, and std::mutex is not recursive, so they
    // must finish before the guard below.
    if (!AES::IsEncryptionSetted()) return std::nullopt;
    const std::string text = AES::keyString();
    const int size = AES::keySize();
    Settings& s = Current();
    std::lock_guard guard(s.lock);
    // Text and size both matter, since the same text with size 32 instead of 16 gives a different
    // key.
    if (s.key.empty() || s.preparedFrom != text || s.preparedSize != size) {
        std::string error;
        auto key = Engine::Aes::KeyFromText(text, static_cast<size_t>(size), &error);
        if (!key) {
            Engine::Debug::LogWarning("Encryption key is not usable: " + error);
            // The cached key stays as it was, still paired with the text and size it was made
            // from.
            return std::nullopt;
        }
        s.key = std::move(*key);
        s.preparedFrom = text;
        s.preparedSize = size;
    }
    // Copied while the lock is held, so the caller can use it after Configure clears the cache.
    return s.key;
}

class DecryptFilter final : public Engine::BodyFilter {
public:
    explicit DecryptFilter(std::vector<uint8_t> key) : decrypt_(std::move(key)) {}
    bool Write(std::span<const uint8_t> bytes, std::vector<uint8_t>& body) override { return decrypt_.Update(bytes, body); }
    bool Finish(std::vector<uint8_t>& body) override { return decrypt_.Final(body); }
    std::string error() const override { return std::string(AES::DecryptErrorPrefix) + decrypt_.error(); }

private:
    Engine::AesStreamDecryptor decrypt_;
};

}  // namespace

void AES::Configure(std::function<std::string()> keyText, std::function<int()> keySize) {
    Settings& s = Current();
    std::lock_guard guard(s.lock);
    s.keyText = std::move(keyText);
    s.keySize = std::move(keySize);
    // An empty key forces PreparedKey to build a new one on the next use.
    s.key.clear();
}

int AES::keySize() {
    Settings& s = Current();
    std::lock_guard guard(s.lock);
    // The source runs under the lock, so it must not call back into AES, or it would deadlock.
    return s.keySize ? s.keySize() : 0;
}

std::string AES::keyString() {
    Settings& s = Current();
    std::lock_guard guard(s.lock);
    return s.keyText ? s.keyText() : std::string();
}

bool AES::IsEncryptionSetted() {
    const int size = keySize();
    // The minimum of 1 makes empty text fail even for size 0, and keeps a negative size from
    // becoming a huge unsigned number; bad sizes with enough text are caught below.
    if (CharacterCount(keyString()) < static_cast<size_t>(std::max(size, 1))) {
        Engine::Debug::LogWarning("Encryption key does not set.");
        return false;
    }
    if (!ValidKeySize(size)) {
        Engine::Debug::LogWarning("Encryption key size " + std::to_string(size) + " is not 16, 24 or 32.");
        return false;
    }
    return true;
}

std::vector<uint8_t> AES::Encrypt(std::span<const uint8_t> bytes) {
    auto key = PreparedKey();
    if (!key) return {};
    std::string error;
    std::vector<uint8_t> out = Engine::Aes::EncryptWithIv(*key, bytes, &error);
    // Empty can only mean failure: even empty input yields 32 bytes, a 16-byte IV and one padding
    // block.
    if (out.empty()) Engine::Debug::LogWarning("Cannot encrypt: " + error);
    return out;
}

std::optional<std::vector<uint8_t>> AES::Decrypt(std::span<const uint8_t> bytes) {
    auto key = PreparedKey();
    if (!key) return std::nullopt;
    std::string error;
    auto plain = Engine::Aes::DecryptWithIv(*key, bytes, &error);
    // Tests the optional, not the length, because an empty plain text is a valid result.
    if (!plain) Engine::Debug::LogWarning(std::string(DecryptErrorPrefix) + error);
    return plain;
}

std::unique_ptr<Engine::BodyFilter> AES::DecryptingFilter() {
    auto key = PreparedKey();
    if (!key) return nullptr;
    // The filter owns its key, so a later Configure does not affect a download already under way.
    return std::make_unique<DecryptFilter>(std::move(*key));
}

}  // namespace Quarlow::Cryptography
