#pragma once
// A headless runtime whose frames are exactly one physics step long, so frame and step counts
// line up in assertions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

namespace Engine::Testing {

// Collects what happened, in order.
struct Journal {
    std::vector<std::string> entries;
    void Add(std::string entry) { entries.push_back(std::move(entry)); }
    void Clear() { entries.clear(); }
};

class RuntimeTest : public ::testing::Test {
protected:
    explicit RuntimeTest(double frameStep = 0.02) : runtime_(std::make_unique<Runtime>(RuntimeOptions{true, frameStep})) {}
    // Objects die before the test's own state, which their OnDestroy may still touch.
    void TearDown() override { runtime_.reset(); }
    Runtime& runtime() { return *runtime_; }
    void Frames(int n) { runtime_->RunFrames(n); }

    Journal journal;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace Engine::Testing
