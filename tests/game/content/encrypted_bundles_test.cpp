// Downloads and encrypted loads on the build's bundles, encrypted with the test key by the build.
#include "engine/assets/BundleFile.h"
#include "game/content/AssetBundlesMono.h"
#include "tests/engine/net/LoopbackHttpServer.h"
#include "tests/game/content/BundleStoreTestSupport.h"

namespace Quarlow::Testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Utils::AssetBundles;
using Utils::AssetBundlesMono;

// Starts each test on the encrypted build of the bundles. A test that needs plain or altered files
// calls UseStreamingAssets again with another directory.
class EncryptedBundlesTest : public BundleStoreTest {
protected:
    EncryptedBundlesTest() { UseStreamingAssets(EncryptedContent()); }

    bool Logged(const std::string& part) {
        for (const std::string& message : Messages())
            if (message.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(EncryptedBundlesTest, DownloadGivesTheBytesOrWarnsAndReportsTheFailure) {
    // The second reply announces 100 bytes and sends 3, so the client waits for the other 97 until
    // its timeout ends the request.
    NetTest::LoopbackHttpServer server({{"/missing", {NetTest::Reply("404 Not Found", "no such bundle")}},
                                        {"/hang", {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc", true}}});
    struct Case { std::string url; std::vector<uint8_t> bytes; std::string warning; };
    for (const Case& c : std::vector<Case>{
             {AssetBundlesMono::localPath() + "/cars", ReadBytes(EncryptedContent() / "cars"), ""},
             {AssetBundlesMono::localPath() + "/nothere", {}, "Couldn't read file"},
             {server.Url("/missing"), {}, "HTTP/1.1 404 Not Found"},
             {server.Url("/hang"), {}, "Request timeout"},
         }) {
        SCOPED_TRACE(c.url);
        ClearLog();
        std::vector<std::vector<uint8_t>> received;
        int failures = 0;
        AssetBundlesMono::main()->DownloadAsync(c.url, [&](const std::vector<uint8_t>& bytes) { received.push_back(bytes); },
                                                nullptr, [&] { ++failures; });
        // Either outcome ends the wait, so a download that ends the wrong way is reported by the
        // checks below and not by a wait that runs out.
        ASSERT_TRUE(RunUntil([&] { return received.size() + failures > 0; }));
        if (c.warning.empty()) {
            // ElementsAre with one element also demands that the bytes arrive in a single call,
            // whole.
            EXPECT_THAT(received, ::testing::ElementsAre(c.bytes));
            EXPECT_THAT(Warnings(), IsEmpty());
        } else {
            EXPECT_THAT(received, IsEmpty());
            EXPECT_EQ(failures, 1);
            EXPECT_THAT(Warnings(), ::testing::ElementsAre(c.warning));
        }
    }
}

TEST_F(EncryptedBundlesTest, LoadsTheFourBundlesDecryptedWithTheirContent) {
    int completions = 0;
    std::vector<float> progress;
    AssetBundles::LoadBundlesAsync(kBundleKeys, true, [&](float p) { progress.push_back(p); }, [&] { ++completions; });
    ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
    for (const std::string& key : kBundleKeys) {
        SCOPED_TRACE(key);
        ASSERT_NE(Loaded(key), nullptr);
        EXPECT_EQ(Loaded(key)->name(), key);
        // Compared with the names read straight from the plain bundle file, so a decrypted bundle
        // with other content would be noticed.
        EXPECT_EQ(Loaded(key)->GetAllAssetNames(), Engine::BundleFile::Open((PlainContent() / key).string())->Names());
    }
    // Progress may repeat a value but must not fall, across all the bundles together.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Only the engine's notes on the placeholder content, which it makes of plain loads too.
    EXPECT_THAT(Warnings(), ::testing::Each(::testing::StartsWith("bundle ")));
    const std::vector<std::string> messages = Messages();
    // One such message for each of the four bundles; fewer would mean that a bundle was loaded
    // without being decrypted.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "<color=red>Start Decrypted Bundle</color>"), 4);
    EXPECT_TRUE(AssetBundles::LoadAsset("cars", "about"));
}

TEST_F(EncryptedBundlesTest, ProgressIsReadingInTheFirstHalfAndLoadingInTheSecond) {
    // read tells whether the "Loading url: " message was already in the log when the progress call
    // came. It is what splits the calls into the two halves.
    struct Call { float value; bool read; };
    std::vector<Call> calls;
    bool complete = false;
    AssetBundles::LoadBundleAsync("arenas", true, [&](float p) { calls.push_back({p, Logged("Loading url: ")}); },
                                  [&] { complete = true; });
    ASSERT_TRUE(RunUntil([&] { return complete; }));
    ASSERT_NE(Loaded("arenas"), nullptr);
    // Without a call from the second half, the loop below would pass on reading progress alone.
    ASSERT_THAT(calls, Contains(::testing::Field(&Call::read, true)));
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "call " << i << ": " << calls[i].value);
        // 0.5 is allowed on both sides of the split: 0.5 passes before and after reading, while
        // 0.6 before it fails.
        if (calls[i].read) EXPECT_GE(calls[i].value, 0.5f);
        else EXPECT_LE(calls[i].value, 0.5f);
        // Progress stays below 1; the end is told by the completion callback alone.
        EXPECT_LT(calls[i].value, 1.0f);
        if (i > 0) {
            EXPECT_GE(calls[i].value, calls[i - 1].value);
        }
    }
}

TEST_F(EncryptedBundlesTest, AnAlreadyLoadedBundleCompletesAtOnceWithoutReading) {
    UseStreamingAssets(PlainContent());
    // Loaded from the plain files, yet the encrypted load below is content with it: what counts is
    // that the key is already loaded.
    ASSERT_TRUE(AssetBundles::LoadBundle("cars"));
    ClearLog();
    int completions = 0, progress = 0;
    AssetBundles::LoadBundleAsync("cars", true, [&](float) { ++progress; }, [&] { ++completions; });
    // No frame is run in between, so the completion has to come from inside the LoadBundleAsync
    // call.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(progress, 0);
    EXPECT_THAT(Messages(), IsEmpty());
}

// Each failure completes the load once, with the bundle missing and a warning saying why.
TEST_F(EncryptedBundlesTest, FailuresCompleteWithTheBundleMissing) {
    const std::vector<uint8_t> good = ReadBytes(EncryptedContent() / "cars");
    // More than 48 bytes puts b[size - 17] at index 32 or later, clear of the block that is
    // damaged at b[16].
    ASSERT_GT(good.size(), 48u);
    auto changed = [&](const std::function<void(std::vector<uint8_t>&)>& change) {
        // Works on a copy, so each damaged case starts from the good file.
        std::vector<uint8_t> bytes = good;
        change(bytes);
        return std::optional(bytes);
    };
    struct Case {
        std::string name;
        std::optional<std::vector<uint8_t>> file;  // nullopt: no file
        std::string key;
        std::string warning;  // empty: whichever the cipher or the bundle reader gives
        bool read;            // the file was read
    };
    const std::string testKey = TestKey();
    // The first two cases stop before anything is read. In the truncated case five bytes less
    // leave a length that is no multiple of the 16-byte block. In the last case b[size - 17] is
    // the final byte of the last block but one, and chaining XORs that block into the last
    // plaintext block, so the flip lands on the last padding byte: 0x05 becomes 0x85.
    const std::vector<Case> cases = {
        {"short key", good, testKey.substr(0, 20), "Encryption key does not set.", false},
        {"unreadable file", std::nullopt, testKey, "Couldn't read file", false},
        {"wrong key", good, "ironhowl-not-the-key-0123456789abcdef", "", true},
        // The first ciphertext block garbles the bundle's header; the padding stays valid.
        {"damaged ciphertext", changed([](auto& b) { b[16] ^= 0x5A; }), testKey, "", true},
        {"truncated ciphertext", changed([](auto& b) { b.resize(b.size() - 5); }), testKey, "Cannot decrypt", true},
        // The last padding byte becomes 0x80 or more, which PKCS#7 never has.
        {"bad padding", changed([](auto& b) { b[b.size() - 17] ^= 0x80; }), testKey, "Cannot decrypt", true},
    };
    UseStreamingAssets(scratch_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the file of the case before. The unreadable case follows one that wrote a
        // good file and would otherwise find it. Removing a file that is not there is no error.
        std::filesystem::remove(scratch_ / "cars");
        if (c.file) WriteBytes(scratch_ / "cars", *c.file);
        settings().m_key = c.key;
        ClearLog();
        int completions = 0;
        AssetBundles::LoadBundleAsync("cars", true, nullptr, [&] { ++completions; });
        ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
        // Gives a second completion the time to show up, which the count of exactly 1 would then
        // catch.
        Frames(3);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(Loaded("cars"), nullptr);
        EXPECT_THAT(Warnings(), ::testing::Not(IsEmpty()));
        if (!c.warning.empty()) {
            EXPECT_THAT(Warnings(), Contains(HasSubstr(c.warning)));
        }
        EXPECT_EQ(Logged("Loading url: "), c.read);
        AssetBundles::UnloadBundle("cars", false);  // an empty entry, when the bytes were no bundle
    }
}

}  // namespace
}  // namespace Quarlow::Testing
