/*
 * Checks that decrypting AES data piece by piece gives back the encrypted text, and that a failed
 * stream leaves none of it in the output. Aes::EncryptWithIv makes the input, and the Stream
 * helper pushes it through one AesStreamDecryptor: an Update for each piece, then Final. Both
 * tests start with a few bytes in the output vector, so they also require that plaintext is
 * appended and that a failure restores the vector.
 */
#include "engine/crypto/AesStreamDecryptor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using namespace Engine;

namespace {

const std::vector<uint8_t> kKey(32, 0x5a);

std::vector<uint8_t> Plain(size_t n) {
    std::vector<uint8_t> bytes(n);
    std::iota(bytes.begin(), bytes.end(), uint8_t{3});
    return bytes;
}

// Feeds data in pieces of `piece` bytes after what out already holds.
bool Stream(std::vector<uint8_t> key, std::span<const uint8_t> data, size_t piece, std::vector<uint8_t>& out,
            std::string* error = nullptr) {
    AesStreamDecryptor decrypt(std::move(key));
    bool ok = true;
    // Stops at the first Update that fails, and Final is then skipped. The last piece is cut to
    // what is left: 32 bytes in pieces of 7 go as four of 7 and one of 4. piece must not be 0, or
    // at would never advance.
    for (size_t at = 0; ok && at < data.size(); at += piece) ok = decrypt.Update(data.subspan(at, std::min(piece, data.size() - at)), out);
    ok = ok && decrypt.Final(out);
    if (error) *error = decrypt.error();
    return ok;
}

}  // namespace

TEST(AesStream, AnyPieceSizeGivesWhatTheWholeDecryptionGives) {
    // The sizes sit on both sides of a 16-byte block. Empty text still encrypts to 32 bytes, an IV
    // and a block of padding, so encrypted.size() is a usable piece size here too.
    for (size_t size : {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{17}, size_t{100000}}) {
        const std::vector<uint8_t> plain = Plain(size);
        const std::vector<uint8_t> encrypted = Aes::EncryptWithIv(kKey, plain);
        for (size_t piece : {size_t{1}, size_t{7}, size_t{16}, size_t{4096}, encrypted.size()}) {
            SCOPED_TRACE("size " + std::to_string(size) + ", piece " + std::to_string(piece));
            std::vector<uint8_t> out = {9, 9};  // appends after what is there
            ASSERT_TRUE(Stream(kKey, encrypted, piece, out));
            ASSERT_EQ(out.size(), size + 2);
            EXPECT_TRUE(std::equal(plain.begin(), plain.end(), out.begin() + 2));
        }
    }
}

TEST(AesStream, BadDataFailsWithItsReasonAndLeavesNoPlaintextBehind) {
    const std::vector<uint8_t> encrypted = Aes::EncryptWithIv(kKey, Plain(4000));
    std::vector<uint8_t> damagedEnd = encrypted;
    damagedEnd.back() ^= 0x40;
    struct Case { const char* name; std::vector<uint8_t> key; std::vector<uint8_t> data; const char* reason; };
    for (const Case& c : {Case{"wrong key", std::vector<uint8_t>(32, 1), encrypted, "bad padding"},
                          Case{"damaged last block", kKey, damagedEnd, "bad padding"},
                          Case{"truncated mid-block", kKey, {encrypted.begin(), encrypted.end() - 5}, "multiple of 16"},
                          Case{"only an IV", kKey, {encrypted.begin(), encrypted.begin() + 16}, "multiple of 16"},
                          Case{"shorter than an IV", kKey, {encrypted.begin(), encrypted.begin() + 9}, "16-byte IV"},
                          Case{"bad key size", std::vector<uint8_t>(20, 1), encrypted, "16, 24 or 32"}}) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> out = {1, 2, 3};
        std::string error;
        // At 1000 bytes a piece the bad end of the 4032-byte input comes in the fifth Update, so
        // blocks decrypted before it must be taken out of the vector again.
        EXPECT_FALSE(Stream(c.key, c.data, 1000, out, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3}));
    }
}
