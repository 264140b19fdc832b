#pragma once
// A headless runtime per test (1/60 s frames), two code-built scenes to switch between, and log
// capture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/World.h"

namespace Quarlow::Testing {

class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() : runtime_(std::make_unique<Engine::Runtime>()) {
        Engine::SceneManager::RegisterScene("First", [](Engine::Scene&) {});
        Engine::SceneManager::RegisterScene("Second", [](Engine::Scene&) {});
    }
    // Objects die before the test's own state, which their actions may still touch.
    void TearDown() override { runtime_.reset(); }

    void Frames(int n) { runtime_->RunFrames(n); }
    void Seconds(double s) { runtime_->RunSeconds(s); }
    // The load happens at the end of the frame this runs.
    void ChangeScene(std::string_view name) {
        Engine::SceneManager::LoadScene(name);
        Frames(1);
    }
    static int CountObjectsNamed(std::string_view name) {
        int count = 0;
        Engine::World::Get().ForEachObject([&](Engine::GameObject& go) { count += go.name() == name; });
        return count;
    }

    std::unique_ptr<Engine::Runtime> runtime_;
};

// Every log entry written while it lives (from any thread).
class LogCapture {
public:
    LogCapture()
        : id_(Engine::Debug::AddListener([this](const Engine::LogEntry& entry) {
              std::lock_guard guard(lock_);
              entries_.push_back(entry);
          })) {}
    ~LogCapture() { Engine::Debug::RemoveListener(id_); }
    std::vector<Engine::LogEntry> Entries() {
        std::lock_guard guard(lock_);
        return entries_;
    }

private:
    std::mutex lock_;
    std::vector<Engine::LogEntry> entries_;
    int id_;
};

}  // namespace Quarlow::Testing
