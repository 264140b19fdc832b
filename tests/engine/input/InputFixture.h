#pragma once
// A headless runtime of 0.1 s frames with the input system in it, so rates read as per-frame
// steps: sensitivity 3 moves an axis 0.3 a frame.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Runtime.h"

namespace Engine::Testing {

class InputTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.1;
    InputTest() : runtime_(RuntimeOptions{true, kFrame}) { runtime_.AddSystem(&input_); }
    void Frame(int count = 1) { runtime_.RunFrames(count); }

    Runtime runtime_;
    InputSystem input_;
};

}  // namespace Engine::Testing
