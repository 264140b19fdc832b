// What the build itself baked from content/ (targets content and content-encrypted).
#include "engine/assets/BundleFile.h"
#include "engine/crypto/Aes.h"
#include "tests/tools/ToolTestSupport.h"

using namespace ToolTest;

TEST(BakedContent, EveryBundleFolderIsBakedAndItsEncryptedCopyDecrypts) {
    const auto keyFile = ReadBytes(IRONHOWL_TEST_KEY_FILE);
    const std::string keyText(keyFile.begin(), keyFile.end());
    // Only the first line of the key file counts as key text. Without a line break find returns
    // npos, and substr then takes the whole text.
    auto key = Engine::Aes::KeyFromText(keyText.substr(0, keyText.find('\n')), IRONHOWL_TEST_KEY_SIZE);
    ASSERT_TRUE(key);

    size_t bundles = 0;
    // Walks the source folders rather than the baked output, so a folder the build left out is
    // still looked for.
    for (const auto& folder : fs::directory_iterator(fs::path(IRONHOWL_CONTENT_SOURCE) / "bundles")) {
        const std::string bundleKey = folder.path().filename().string();
        SCOPED_TRACE(bundleKey);
        const auto plain = ReadBytes(fs::path(IRONHOWL_CONTENT_DIR) / bundleKey);
        std::string error;
        EXPECT_TRUE(Engine::BundleFile::FromMemory(plain, bundleKey, &error)) << error;
        const auto encrypted = ReadBytes(fs::path(IRONHOWL_ENCRYPTED_CONTENT_DIR) / bundleKey);
        EXPECT_EQ(Engine::Aes::DecryptWithIv(*key, encrypted, &error), plain) << error;
        ++bundles;
    }
    // A source tree with few or no folders would let the loop pass almost unchecked, hence a
    // minimum.
    EXPECT_GE(bundles, 4u);  // scenes, cars, arenas, extentions
    EXPECT_TRUE(fs::is_directory(fs::path(IRONHOWL_CONTENT_DIR) / "resources"));
}
