#pragma once
// Per test: the configuration's bundle block set to the four standard keys, Real mode and the
// build's test key; the streaming-assets folder pointed at the baked bundles; the log captured
// (and checked to never show the key); both stores' tables emptied afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/BundleWriter.h"
#include "engine/runtime/Application.h"
#include "game/config/Core.h"
#include "game/content/ASSETBUNDLES.h"
#include "game/content/AssetBundles.h"
#include "tests/game/config/ConfigTestSupport.h"

namespace Quarlow::Testing {

inline const std::vector<std::string> kBundleKeys = {"scenes", "cars", "arenas", "extentions"};

// The build's bundles: plain, and encrypted with the test key (tools/CMakeLists.txt).
inline std::filesystem::path PlainContent() { return IRONHOWL_BAKED_CONTENT_DIR; }
inline std::filesystem::path EncryptedContent() { return IRONHOWL_ENCRYPTED_CONTENT_DIR; }

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The key text of the build's encrypted bundles: the first line of the key file.
inline std::string TestKey() {
    std::ifstream in(IRONHOWL_TEST_KEY_FILE);
    std::string line;
    std::getline(in, line);
    return line;
}

// A bundle file of text entries, in the given order.
inline void WriteBundle(const std::filesystem::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    Engine::BundleWriter writer;
    for (const auto& [name, text] : entries) EXPECT_TRUE(writer.Add(name, std::string_view(text))) << name;
    WriteBytes(path, writer.ToBytes());
}

class BundleStoreTest : public ConfigTest {
protected:
    using Bundles = Projects::Ironhowl::Core::Classes::Bundles;

    BundleStoreTest() {
        Engine::Debug::SetConsoleOutput(false);
        WriteResource("Core.asset", R"({"type": "CoreObject", "fields": {}})");  // read once per process
        Bundles& bundles = settings();
        bundles = Bundles{};
        bundles.m_keyScenes = "scenes";
        bundles.m_keyCars = "cars";
        bundles.m_keyArenas = "arenas";
        bundles.m_keyExtentions = "extentions";
        bundles.m_key = TestKey();
        bundles.m_keySize = "32";
        Utils::AssetBundles::ConfigureEncryption();
        UseStreamingAssets(PlainContent());
    }

    void TearDown() override {
        settings().m_assetBundle = Projects::Ironhowl::Enums::AssetBundleType::Real;
        for (const auto& [key, bundle] : Utils::AssetBundles::bundles()) Utils::AssetBundles::UnloadBundle(key, false);
        Utils::ASSETBUNDLES::Bundles().clear();
        for (const Engine::LogEntry& entry : log_.Entries())
            EXPECT_THAT(entry.message, ::testing::Not(::testing::HasSubstr(TestKey().substr(0, 16))));
        ConfigTest::TearDown();
        Engine::Debug::SetConsoleOutput(true);
    }

    static Bundles& settings() { return Projects::Ironhowl::Core::main()->m_bundles; }

    static void UseStreamingAssets(const std::filesystem::path& folder) {
        Engine::ApplicationInfo info = Engine::Application::Info();
        info.streamingAssetsPath = folder;
        Engine::Application::Configure(info);
    }

    // Frames until done() holds; the bundle loads and reads run on worker threads in real time.
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // What was logged since the last ClearLog, of one type or of all.
    std::vector<std::string> Messages(std::optional<Engine::LogType> type = std::nullopt) {
        const std::vector<Engine::LogEntry> entries = log_.Entries();
        std::vector<std::string> out;
        for (size_t i = logMark_; i < entries.size(); ++i)
            if (!type || entries[i].type == *type) out.push_back(entries[i].message);
        return out;
    }
    std::vector<std::string> Warnings() { return Messages(Engine::LogType::Warning); }
    void ClearLog() { logMark_ = log_.Entries().size(); }

    static Engine::AssetBundle* Loaded(const std::string& key) {
        return Utils::BundleTables::Loaded(Utils::AssetBundles::bundles(), key);
    }

    LogCapture log_;
    size_t logMark_ = 0;
};

}  // namespace Quarlow::Testing
