/*
 * Runs the encryption tool and judges it by its exit code, its printed text and the file it
 * writes. The fixture puts a key file and a 32-byte input into the scratch folder before each test
 * body. Every run goes through the Encrypt helpers, which also check that the key was not printed.
 * The round trip decrypts with the engine's own Aes code, so tool and engine must agree on key, IV
 * and padding.
 */
#include "engine/crypto/Aes.h"
#include "tests/tools/ToolTestSupport.h"

#include <gmock/gmock.h>

using namespace ToolTest;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

const std::string kKeyText = "ironhowl-tool-test-key-0123456789abcdef";

// The first size characters of the 39-character text, so size must not exceed 39.
std::vector<uint8_t> KeyBytes(size_t size) { return {kKeyText.begin(), kKeyText.begin() + static_cast<std::ptrdiff_t>(size)}; }

class EncryptTest : public ScratchTest {
protected:
    EncryptTest() : keyFile_(dir_ / "bundle.key"), in_(dir_ / "cars") {
        WriteText(keyFile_, kKeyText + "\n");
        WriteText(in_, std::string(32, 'c'));
    }

    ToolRun Encrypt(std::vector<std::string> args) {
        ToolRun run = RunTool(IRONHOWL_ENCRYPT_TOOL, args);
        // Keys of 16, 24 and 32 bytes all start with these 16 characters, so one check covers
        // every size.
        EXPECT_THAT(run.output, Not(HasSubstr(kKeyText.substr(0, 16))));
        return run;
    }
    ToolRun Encrypt(int size, const fs::path& in, const fs::path& out) {
        return Encrypt({"--key-file", keyFile_.string(), "--key-size", std::to_string(size), in.string(), out.string()});
    }

    fs::path keyFile_, in_;
};

}  // namespace

TEST_F(EncryptTest, WritesIvAndCiphertextOfTheWholeFile) {
    for (int size : {16, 24, 32}) {
        for (size_t n : {0, 1, 32, 1000}) {
            SCOPED_TRACE(std::to_string(size) + "-byte key, " + std::to_string(n) + " bytes");
            const std::vector<uint8_t> plain(n, static_cast<uint8_t>(n));
            WriteText(in_, std::string(plain.begin(), plain.end()));
            const fs::path out = dir_ / "encrypted" / "cars";
            ASSERT_EQ(Encrypt(size, in_, out).exitCode, 0);
            const auto encrypted = ReadBytes(out);
            // 16 bytes of IV, then the padded text. Padding adds 1 to 16 bytes, so a multiple of
            // 16 gains a whole block: 0 bytes give 32, 32 bytes give 64.
            EXPECT_EQ(encrypted.size(), 16 + (n / 16 + 1) * 16);
            EXPECT_EQ(Engine::Aes::DecryptWithIv(KeyBytes(static_cast<size_t>(size)), encrypted), plain);
        }
    }
}

TEST_F(EncryptTest, EachRunHasItsOwnIv) {
    ASSERT_EQ(Encrypt(16, in_, dir_ / "a").exitCode, 0);
    ASSERT_EQ(Encrypt(16, in_, dir_ / "b").exitCode, 0);
    const auto a = ReadBytes(dir_ / "a"), b = ReadBytes(dir_ / "b");
    ASSERT_EQ(a.size(), 64u);
    // Key and input are the same in both runs, so equal first 16 bytes would mean a reused IV.
    EXPECT_NE(std::vector<uint8_t>(a.begin(), a.begin() + 16), std::vector<uint8_t>(b.begin(), b.begin() + 16));
}

TEST_F(EncryptTest, RefusesBadInvocationsWithoutWriting) {
    WriteText(dir_ / "short.key", "ironhowl-15char\n");  // 15 characters: the line break is no part of the key
    const std::string out = (dir_ / "out").string();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    };
    // Exit code 1 goes with well-formed arguments whose key or files can't be used, 2 with a
    // command line of the wrong shape.
    const std::vector<Case> cases = {
        {"short key", {"--key-file", (dir_ / "short.key").string(), "--key-size", "16", in_.string(), out}, 1,
         "needs at least 16"},
        {"invalid key size", {"--key-file", keyFile_.string(), "--key-size", "20", in_.string(), out}, 1,
         "must be 16, 24 or 32"},
        {"missing key file", {"--key-file", (dir_ / "none.key").string(), "--key-size", "16", in_.string(), out}, 1,
         "cannot read"},
        {"missing input", {"--key-file", keyFile_.string(), "--key-size", "16", (dir_ / "none").string(), out}, 1,
         "cannot read"},
        {"key on the command line", {"--key", kKeyText, "--key-size", "16", in_.string(), out}, 2, "usage"},
        {"no key size", {"--key-file", keyFile_.string(), in_.string(), out}, 2, "usage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = Encrypt(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_THAT(run.output, HasSubstr(c.message));
        EXPECT_THAT(run.output, Not(HasSubstr("ironhowl-15char")));
        // All cases share this path, so a file written by one would fail the later ones too.
        EXPECT_FALSE(fs::exists(out));
    }
}
