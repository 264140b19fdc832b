/*
 * Tests the game's AES wrapper on round trips, the choice of key bytes, refused keys and
 * undecryptable data. The fixture hands the wrapper two callbacks that read its own members, so a
 * test changes the key through Use or by writing key_ directly. A log listener gathers warnings,
 * and TakeWarnings empties the list, so each check sees only what was logged since the last one.
 * The engine's own AES functions act as the second party that must agree on the key bytes and on
 * the IV stored in front.
 */
#include "game/content/AES.h"

#include "engine/core/Log.h"
#include "engine/crypto/Aes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

using Quarlow::Cryptography::AES;

namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

const std::string kKey20 = "ironhowl-test-key-20";  // 20 characters: AES-128 uses the first 16

// Warnings logged while it lives, with the configuration of each test reset around it.
class AesTest : public ::testing::Test {
protected:
    AesTest() {
        Engine::Debug::SetConsoleOutput(false);
        // The listener captures this, so the destructor has to remove it before the members it
        // writes to are gone.
        listener_ = Engine::Debug::AddListener([this](const Engine::LogEntry& entry) {
            std::lock_guard guard(lock_);
            if (entry.type == Engine::LogType::Warning) warnings_.push_back(entry.message);
        });
        Use(kKey20, 16);
    }
    ~AesTest() override {
        Engine::Debug::RemoveListener(listener_);
        Engine::Debug::SetConsoleOutput(true);
        // The callbacks set by Use also point into this object, and the wrapper's configuration is
        // static, so it is cleared before the fixture dies.
        AES::Configure(nullptr, nullptr);
    }

    void Use(std::string key, int size) {
        key_ = std::move(key);
        size_ = size;
        // The lambdas read the members at each call rather than holding copies, which is why
        // writing key_ later takes effect without another Configure.
        AES::Configure([this] { return key_; }, [this] { return size_; });
    }
    std::vector<std::string> TakeWarnings() {
        std::lock_guard guard(lock_);
        // Taking the list and emptying it under one lock means no warning is lost or returned
        // twice.
        return std::exchange(warnings_, {});
    }

    std::string key_;
    int size_ = 0;
    int listener_ = 0;
    std::mutex lock_;
    std::vector<std::string> warnings_;
};

}  // namespace

TEST_F(AesTest, RoundTripsEveryKeySize) {
    // With 37 characters the text is long enough for all three sizes, so each size uses a prefix
    // of the same key.
    const std::string longKey = "ironhowl-test-key-0123456789abcdefXYZ";
    for (int size : {16, 24, 32}) {
        SCOPED_TRACE(size);
        Use(longKey, size);
        for (size_t n : {0, 1, 16, 32, 1000}) {
            const std::vector<uint8_t> plain(n, static_cast<uint8_t>(n));
            const auto encrypted = AES::Encrypt(plain);
            // Padding adds 1 to 16 bytes, so a plain text of whole blocks grows by a full block:
            // 16 bytes give (1 + 1) * 16 = 32 after the IV, and 1000 give 63 * 16 = 1008.
            EXPECT_EQ(encrypted.size(), AES::IvLength + (n / 16 + 1) * 16) << n;
            // For n = 0 the result must hold an empty vector, which is not the same as the missing
            // value that marks a failure.
            EXPECT_EQ(AES::Decrypt(encrypted), plain) << n;
        }
    }
    // The same sum as a plain number: 16 bytes of IV and 48 of data, so a change to IvLength would
    // show up here.
    EXPECT_EQ(AES::Encrypt(std::vector<uint8_t>(32, 1)).size(), 64u);
    EXPECT_THAT(TakeWarnings(), ::testing::IsEmpty());
}

TEST_F(AesTest, EachEncryptionHasItsOwnIv) {
    const auto plain = Bytes("IHBUNDLE arenas and some more bytes");
    const auto a = AES::Encrypt(plain), b = AES::Encrypt(plain);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_NE(std::vector<uint8_t>(a.begin(), a.begin() + AES::IvLength),
              std::vector<uint8_t>(b.begin(), b.begin() + AES::IvLength));
}

TEST_F(AesTest, KeyIsTheFirstKeySizeBytesOfTheText) {
    const auto plain = Bytes("IHBUNDLE cars");
    const auto first16 = Bytes(std::string_view(kKey20).substr(0, 16));
    // Going through the engine in both directions proves that the key is the raw text bytes, with
    // no hashing, and that the IV comes first.
    EXPECT_EQ(Engine::Aes::DecryptWithIv(first16, AES::Encrypt(plain)), plain);
    EXPECT_EQ(AES::Decrypt(Engine::Aes::EncryptWithIv(first16, plain)), plain);
    const auto shifted = Bytes(std::string_view(kKey20).substr(1, 16));
    EXPECT_FALSE(Engine::Aes::DecryptWithIv(shifted, AES::Encrypt(plain)).has_value());
}

TEST_F(AesTest, UnusableKeysAreRefusedWithAWarning) {
    struct Case {
        const char* name;
        std::string key;
        int size;
        std::string warning;
    };
    // The key is judged in characters, and an empty one is reported as not set even when the size
    // is 0. The last key has 20 characters, enough for a size of 20, so there it is the size
    // itself that is refused.
    const std::vector<Case> cases = {
        {"short key", "ironhowl-15char", 16, "Encryption key does not set."},
        {"empty key", "", 16, "Encryption key does not set."},
        {"unconfigured size", "", 0, "Encryption key does not set."},
        // 16 bytes of UTF-8 but only 8 characters.
        {"too few characters", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 16,
         "Encryption key does not set."},
        {"invalid size", kKey20, 20, "Encryption key size 20 is not 16, 24 or 32."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Use(c.key, c.size);
        EXPECT_FALSE(AES::IsEncryptionSetted());
        EXPECT_THAT(TakeWarnings(), ::testing::ElementsAre(c.warning));
        EXPECT_TRUE(AES::Encrypt(Bytes("IHBUNDLE")).empty());
        // 48 bytes have a valid shape, an IV and two blocks, so the refusal comes from the key and
        // not from the data.
        EXPECT_FALSE(AES::Decrypt(std::vector<uint8_t>(48, 0)).has_value());
        // Only the text is fixed here; how many warnings the two calls log is left open.
        EXPECT_THAT(TakeWarnings(), ::testing::Each(c.warning));
    }
    // A refusal leaves nothing behind: the next usable key is accepted at once and silently.
    Use(kKey20, 16);
    EXPECT_TRUE(AES::IsEncryptionSetted());
    EXPECT_THAT(TakeWarnings(), ::testing::IsEmpty());
}

TEST_F(AesTest, UndecryptableDataGivesNothingAndAWarning) {
    const auto plain = Bytes("IHBUNDLE extentions, a little longer than two blocks");
    const auto good = AES::Encrypt(plain);
    auto lastBlockDamaged = good;
    lastBlockDamaged.back() ^= 0x5A;
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
    };
    // The first three cases fail on length alone: no IV, an IV with no block after it, and a last
    // block 3 bytes short.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"IV only", std::vector<uint8_t>(good.begin(), good.begin() + AES::IvLength)},
        {"not whole blocks", std::vector<uint8_t>(good.begin(), good.end() - 3)},
        {"damaged padding", lastBlockDamaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(AES::Decrypt(c.data).has_value());
        const auto warnings = TakeWarnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_THAT(warnings[0], ::testing::StartsWith("Cannot decrypt: "));
        // The log may be read by others, so the reason for a failure must not quote the part of
        // the key in use.
        EXPECT_THAT(warnings[0], ::testing::Not(::testing::HasSubstr(kKey20.substr(0, 16))));
    }
}

TEST_F(AesTest, AChangedKeyIsUsedAtOnce) {
    const auto plain = Bytes("IHBUNDLE scenes");
    const auto encrypted = AES::Encrypt(plain);
    key_ = "another-test-key-abcdef";  // the configuration's source changed, no new Configure
    EXPECT_FALSE(AES::Decrypt(encrypted).has_value());
    EXPECT_THAT(TakeWarnings(), ::testing::ElementsAre(::testing::StartsWith("Cannot decrypt: ")));
    // The same bytes decrypt again under the first key, so the failed attempt changed neither them
    // nor the wrapper's state.
    Use(kKey20, 16);
    EXPECT_EQ(AES::Decrypt(encrypted), plain);
}
