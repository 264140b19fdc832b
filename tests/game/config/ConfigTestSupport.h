#pragma once
// Per test: a headless runtime (from the services tests), a fresh preferences store and an empty
// built-in resources folder in a scratch dir, and the configuration types registered.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/prefs/Prefs.h"
#include "game/config/ConfigTypes.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace Quarlow::Testing {

class ConfigTest : public ServicesTest {
protected:
    ConfigTest() {
        const char* base = std::getenv("IRONHOWL_TEST_TMP");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        scratch_ = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / "config" /
                   (std::string(info->test_suite_name()) + "." + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(scratch_);
        std::filesystem::create_directories(resources());
        Engine::Prefs::Open(scratch_ / "data");
        Engine::Resources::SetRoot(resources());
        Projects::Ironhowl::Config::RegisterTypes();
    }
    ~ConfigTest() override {
        Engine::Resources::SetRoot({});
        Engine::Prefs::Close();
        std::filesystem::remove_all(scratch_);
    }

    std::filesystem::path resources() const { return scratch_ / "resources"; }
    void WriteResource(const std::string& file, const std::string& content) const {
        std::ofstream(resources() / file, std::ios::binary) << content;
    }

    // The folder the build bakes content into: bundles and resources/.
    static std::filesystem::path BakedContent() { return IRONHOWL_BAKED_CONTENT_DIR; }

    std::filesystem::path scratch_;
};

}  // namespace Quarlow::Testing
