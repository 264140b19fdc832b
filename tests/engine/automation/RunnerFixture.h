#pragma once
// A headless run as the game makes it: runtime on the virtual clock, the runner before the input
// system, preferences in a fresh dir. Run(script) gives the exit status and keeps the errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/automation/AutomationRunner.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Runtime.h"

namespace Engine::Testing {

// Calls back every frame's update, to see what game code sees.
class Probe : public Component {
public:
    explicit Probe(std::function<void()> onUpdate) : onUpdate_(std::move(onUpdate)) {}
    void Update() override { onUpdate_(); }

private:
    std::function<void()> onUpdate_;
};

class RunnerTest : public ::testing::Test {
protected:
    static constexpr int64_t kFrameLimit = 100000;  // a runaway script fails instead of hanging

    RunnerTest() {
        const char* base = std::getenv("IRONHOWL_TEST_TMP");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir_ = std::filesystem::path(base && *base ? base : std::filesystem::temp_directory_path().string()) /
                   ("automation-" + std::string(info->test_suite_name()) + "." + info->name() + "-" +
                    std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
        Prefs::Open(dataDir_);
        runtime_.AddSystem(&runner_);
        runtime_.AddSystem(&input_);
        listener_ = Debug::AddListener([this](const LogEntry& e) {
            if (e.type == LogType::Error) errors_.push_back(e.message);
        });
    }
    ~RunnerTest() override {
        Debug::RemoveListener(listener_);
        Prefs::Close();
        std::filesystem::remove_all(dataDir_);
    }

    int Run(std::string_view script) {
        std::vector<std::string> mistakes = runner_.Load(script, "t.txt");
        EXPECT_TRUE(mistakes.empty()) << mistakes.front();
        int status = runtime_.Run(kFrameLimit);
        EXPECT_TRUE(Application::IsQuitRequested()) << "the script did not finish";
        return status;
    }

    std::filesystem::path dataDir_;
    Runtime runtime_{RuntimeOptions{true, 1.0 / 60.0}};
    InputSystem input_;
    AutomationRunner runner_{&input_};
    std::vector<std::string> errors_;
    int listener_ = 0;
};

}  // namespace Engine::Testing
