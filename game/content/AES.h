#pragma once
// The cipher of encrypted content bundles: a random 16-byte IV followed by the AES-CBC/PKCS#7
// ciphertext of the whole bundle file. The key is the first keySize bytes (16, 24 or 32) of the
// UTF-8 key text; both come from the configuration, never from code, and never reach the log.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/BodyFilter.h"

namespace Quarlow::Cryptography {

class AES {
public:
    static constexpr int IvLength = 16;

    // Set by the configuration at boot (the Core settings' bundle key text and key size). The
    // sources are read on every use, so a changed value takes effect at once.
    static void Configure(std::function<std::string()> keyText, std::function<int()> keySize);

    static int keySize();
    static std::string keyString();

    // True when the key text has at least keySize characters and keySize is 16, 24 or 32;
    // otherwise logs a warning ("Encryption key does not set." for a short key) and returns false.
    static bool IsEncryptionSetted();

    // IV + ciphertext; empty (with a warning) when the key is not usable.
    static std::vector<uint8_t> Encrypt(std::span<const uint8_t> bytes);
    // The plain bytes; nullopt with a warning when the key is not usable or the data does not
    // decrypt (wrong key, damaged or truncated data, bad padding).
    static std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> bytes);
    // A filter that decrypts a request's body while it arrives (Engine::WebRequest::Get); null
    // with a warning when the key is not usable. The key is taken now, on the calling thread.
    // Its errors start with DecryptErrorPrefix.
    static std::unique_ptr<Engine::BodyFilter> DecryptingFilter();
    static constexpr std::string_view DecryptErrorPrefix = "Cannot decrypt: ";
};

}  // namespace Quarlow::Cryptography
