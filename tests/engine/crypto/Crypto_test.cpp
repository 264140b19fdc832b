/*
 * Pins down the crypto helpers: AES-CBC with PKCS#7 padding, MD5 and the random byte source. Known
 * answers fix the exact bytes, so an encryptor and decryptor that are wrong in the same way can't
 * pass by agreeing with each other. Round trips then cover the sizes around a block, and the error
 * tests require both a failed result and a message that names the reason. FromHex and Bytes turn
 * literals into the byte vectors that the calls take.
 */
#include "engine/crypto/Aes.h"
#include "engine/crypto/Md5.h"
#include "engine/crypto/SecureRandom.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;

namespace {

std::vector<uint8_t> FromHex(std::string_view hex) {
    std::vector<uint8_t> out;
    // Reads two digits at a time and ignores an odd last one. Writing the bound as i + 1 < size
    // keeps it right for an empty string, where size - 1 would wrap around. std::stoi throws if a
    // pair doesn't start with a hex digit.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

const std::vector<uint8_t> kIv = FromHex("0f0e0d0c0b0a09080706050403020100");

}  // namespace

TEST(Aes, KnownAnswers) {
    // ciphertextPrefix may be shorter than the whole result, so ciphertextSize is checked on its
    // own. The first vector gives 32 bytes of a 48-byte ciphertext, since the published answer has
    // no padding block.
    struct Vector {
        const char* name;
        std::vector<uint8_t> key, iv, plaintext, ciphertextPrefix;
        size_t ciphertextSize;
    };
    const std::vector<Vector> vectors = {
        // NIST SP 800-38A F.2.1 CBC-AES128.Encrypt, blocks 1 and 2 (PKCS#7 then adds a block).
        {"SP 800-38A F.2.1", FromHex("2b7e151628aed2a6abf7158809cf4f3c"), FromHex("000102030405060708090a0b0c0d0e0f"),
         FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"),
         FromHex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"), 48},
        // Computed with `openssl enc -aes-*-cbc` (PKCS#7 padding on).
        {"AES-128 PKCS#7", Bytes("ironhowl-key-012"), kIv, Bytes("Ironhowl bundle"), FromHex("7d8babfb361e79152d83936f66ea7c5e"), 16},
        {"AES-192 PKCS#7", Bytes("ironhowl-key-0123456789a"), std::vector<uint8_t>(16, 0), Bytes("0123456789abcdef0123456789abcdef"),
         FromHex("73de17c6f596a19bb2c5cde7c523159e8701e79f5f6e27391a4f32f61fa11f0cb4f726f3a7d6459d47016d990ef87980"), 48},
        {"AES-256 PKCS#7", Bytes("ironhowl-key-0123456789abcdefXYZ"), kIv, Bytes("Ironhowl bundle"),
         FromHex("e0274edde8a9bb627c7ccfac707cbed6"), 16},
    };
    for (const auto& v : vectors) {
        std::string error;
        auto ct = Aes::Encrypt(v.key, v.iv, v.plaintext, &error);
        // Has to be an ASSERT and come first: a failed Encrypt returns an empty vector, and the
        // prefix copy below would then read past its end.
        ASSERT_EQ(ct.size(), v.ciphertextSize) << v.name << ": " << error;
        EXPECT_EQ(std::vector<uint8_t>(ct.begin(), ct.begin() + static_cast<std::ptrdiff_t>(v.ciphertextPrefix.size())),
                  v.ciphertextPrefix) << v.name;
        // Decrypting must also strip the padding, so the result is compared with the plaintext at
        // its own length, such as 15 bytes from a 16-byte ciphertext.
        EXPECT_EQ(Aes::Decrypt(v.key, v.iv, ct, &error), v.plaintext) << v.name << ": " << error;
    }
}

TEST(Aes, SizesAndRoundTrips) {
    const auto key = Bytes("ironhowl-key-0123456789abcdefXYZ");
    for (size_t n : {0, 1, 15, 16, 17, 32, 1000}) {
        std::vector<uint8_t> plain(n, 0x5A);
        auto ct = Aes::Encrypt(key, kIv, plain);
        // PKCS#7 adds 1 to 16 bytes, so a text of whole blocks grows by a full block: 15 bytes
        // give (0 + 1) * 16 = 16, while 16 bytes give (1 + 1) * 16 = 32.
        EXPECT_EQ(ct.size(), (n / 16 + 1) * 16) << n;
        auto wrapped = Aes::EncryptWithIv(key, plain);
        // EncryptWithIv puts its 16-byte IV in front, which DecryptWithIv reads back from there,
        // so the caller has no IV to keep.
        EXPECT_EQ(wrapped.size(), 16 + (n / 16 + 1) * 16) << n;
        EXPECT_EQ(Aes::DecryptWithIv(key, wrapped), plain) << n;
    }
    EXPECT_EQ(Aes::EncryptWithIv(key, std::vector<uint8_t>(32, 1)).size(), 16u + 48u);
}

TEST(Aes, FreshIvEachTime) {
    const auto key = Bytes("ironhowl-key-012");
    const std::vector<uint8_t> plain(32, 7);
    auto a = Aes::EncryptWithIv(key, plain), b = Aes::EncryptWithIv(key, plain);
    ASSERT_EQ(a.size(), 64u);
    ASSERT_EQ(b.size(), 64u);
    // The first 16 bytes are the IV. Under one key, a repeated IV would turn equal texts into
    // equal ciphertexts and so reveal that they are equal.
    EXPECT_NE(std::vector<uint8_t>(a.begin(), a.begin() + 16), std::vector<uint8_t>(b.begin(), b.begin() + 16));
    EXPECT_NE(a, b);
}

TEST(Aes, Errors) {
    const auto key = Bytes("ironhowl-key-012");
    const auto plain = Bytes("Ironhowl bundle, a little longer than one block");
    const auto ct = Aes::Encrypt(key, kIv, plain);
    // The text is 47 bytes, so its padding is a single byte and the ciphertext is three blocks.
    // The cases below rely on this: first(47) cuts it in mid-block.
    ASSERT_EQ(ct.size(), 48u);
    struct Case {
        const char* name;
        // Returning an optional lets Decrypt, DecryptWithIv and KeyFromText share one table. An
        // empty optional means failure, which keeps it apart from a valid empty plaintext.
        std::function<std::optional<std::vector<uint8_t>>(std::string*)> run;
        std::string why;
    };
    auto damaged = ct;
    // In CBC a change in the last ciphertext block scrambles the whole last plaintext block,
    // padding included.
    damaged.back() ^= 1;
    // Data with an IV in front needs at least 32 bytes, an IV and one block. That is why 31 and 16
    // bytes fail, and 40 fails because the 24 bytes after the IV aren't whole blocks.
    const std::vector<Case> cases = {
        // Fixed IV and key, so the outcome is deterministic (a random wrong key has valid padding 1 time in ~256).
        {"wrong key", [&](std::string* e) { return Aes::Decrypt(Bytes("ironhowl-key-013"), kIv, ct, e); }, "bad padding"},
        {"bad padding", [&](std::string* e) { return Aes::Decrypt(key, kIv, damaged, e); }, "bad padding"},
        {"not whole blocks", [&](std::string* e) { return Aes::Decrypt(key, kIv, std::span(ct).first(47), e); }, "multiple of 16"},
        {"empty ciphertext", [&](std::string* e) { return Aes::Decrypt(key, kIv, {}, e); }, "multiple of 16"},
        {"decrypt key size 15", [&](std::string* e) { return Aes::Decrypt(std::span(key).first(15), kIv, ct, e); }, "key is 15 bytes"},
        {"decrypt IV size 8", [&](std::string* e) { return Aes::Decrypt(key, std::span(kIv).first(8), ct, e); }, "IV is 8 bytes"},
        {"short data", [&](std::string* e) { return Aes::DecryptWithIv(key, std::vector<uint8_t>(31, 0), e); }, "31 bytes"},
        {"IV only", [&](std::string* e) { return Aes::DecryptWithIv(key, std::vector<uint8_t>(16, 0), e); }, "16 bytes"},
        {"ragged after IV", [&](std::string* e) { return Aes::DecryptWithIv(key, std::vector<uint8_t>(40, 0), e); }, "40 bytes"},
        {"KeyFromText short", [&](std::string* e) { return Aes::KeyFromText("0123456789", 16, e); }, "10 bytes; AES-128 needs at least 16"},
        {"KeyFromText size 20", [&](std::string* e) { return Aes::KeyFromText("01234567890123456789", 20, e); }, "size 20"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(c.run(&error)) << c.name;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
    }
    for (size_t size : {0, 8, 15, 17, 31, 33, 64}) {
        std::string error;
        // Encrypt returns a plain vector, so an empty one stands for failure. It can't be mistaken
        // for a result, because padding makes even an empty text 16 bytes long.
        EXPECT_TRUE(Aes::Encrypt(std::vector<uint8_t>(size, 1), kIv, plain, &error).empty()) << size;
        EXPECT_NE(error.find("must be 16, 24 or 32"), std::string::npos) << error;
        // Without this the next check could pass on the message left by the Encrypt call above.
        error.clear();
        EXPECT_TRUE(Aes::EncryptWithIv(std::vector<uint8_t>(size, 1), plain, &error).empty()) << size;
        EXPECT_NE(error.find("must be 16, 24 or 32"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_TRUE(Aes::Encrypt(key, std::span(kIv).first(15), plain, &error).empty());
    EXPECT_NE(error.find("IV is 15 bytes"), std::string::npos) << error;
}

TEST(Aes, KeyFromTextUsesLeadingBytes) {
    const std::string text = "ironhowl-key-0123456";  // 20 characters
    std::string error;
    auto key = Aes::KeyFromText(text, 16, &error);
    ASSERT_TRUE(key) << error;
    EXPECT_EQ(*key, Bytes("ironhowl-key-012"));
    // AES-128 with those 16 bytes: the same known answer as above.
    EXPECT_EQ(Aes::Encrypt(*key, kIv, Bytes("Ironhowl bundle")), FromHex("7d8babfb361e79152d83936f66ea7c5e"));
    // 33 characters are cut to 32 bytes, and the 24-character text below is exactly long enough,
    // so the minimum length itself is accepted.
    EXPECT_EQ(Aes::KeyFromText("ironhowl-key-0123456789abcdefXYZ!", 32)->size(), 32u);
    EXPECT_EQ(Aes::KeyFromText("ironhowl-key-0123456789a", 24)->size(), 24u);
    // The message never carries the key text.
    EXPECT_FALSE(Aes::KeyFromText("secret-text", 16, &error));
    EXPECT_EQ(error.find("secret"), std::string::npos) << error;
}

TEST(Md5, KnownDigests) {
    EXPECT_EQ(Md5::Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5::Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    // One added full stop changes the whole digest. This call also passes a byte vector, where the
    // two above pass text.
    EXPECT_EQ(Md5::Hex(Bytes("The quick brown fox jumps over the lazy dog.")), "e4d909c290d0fb1ca068ffaddf22cbd0");
}

TEST(SecureRandom, BytesDiffer) {
    auto a = SecureRandom::Bytes(32), b = SecureRandom::Bytes(32);
    EXPECT_EQ(a.size(), 32u);
    // Two equal draws of 32 random bytes have a chance of 1 in 2^256, so a match means that the
    // source repeats itself.
    EXPECT_NE(a, b);
    EXPECT_TRUE(SecureRandom::Bytes(0).empty());
}
