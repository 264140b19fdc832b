/*
 * Checks that CallInNextFrame runs its action once after the given number of frames, or before
 * returning when that number is zero or negative. It also checks that a pending call survives a
 * scene change.
 */
#include "ServicesTestSupport.h"
#include "game/services/TimingUtils.h"

namespace Quarlow::Testing {
namespace {

using Utils::TimingUtils;

struct FrameDelayCase {
    int framesDelayed;
    int framesUntilCalled;  // 0: before CallInNextFrame returns
    friend void PrintTo(const FrameDelayCase& c, std::ostream* os) { *os << c.framesDelayed << " frames"; }
};

class CallInNextFrameTest : public ServicesTest, public ::testing::WithParamInterface<FrameDelayCase> {};

TEST_P(CallInNextFrameTest, CallsAfterTheGivenFrames) {
    int calls = 0;
    TimingUtils::CallInNextFrame([&] { ++calls; }, GetParam().framesDelayed);
    int frames = 0;
    // The limit of 10 keeps a call that never comes from hanging the test. A delay of 3 ends the
    // loop with `frames` at 3; an immediate call never enters it.
    while (calls == 0 && frames < 10) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, GetParam().framesUntilCalled);
    // Further frames would expose an action that repeats.
    Frames(3);
    EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Delays, CallInNextFrameTest,
                         ::testing::Values(FrameDelayCase{-1, 0}, FrameDelayCase{0, 0}, FrameDelayCase{1, 1},
                                           FrameDelayCase{3, 3}),
                         [](const auto& info) {
                             int n = info.param.framesDelayed;
                             // GoogleTest allows no minus sign in a parameter name, so -1 becomes
                             // "Minus1Frames".
                             return (n < 0 ? "Minus" : "") + std::to_string(n < 0 ? -n : n) + "Frames";
                         });

TEST_F(ServicesTest, CallInNextFrameOutlivesASceneChangeOnItsHiddenHost) {
    int calls = 0;
    TimingUtils::CallInNextFrame([&] { ++calls; }, 3);
    Engine::GameObject* host = Engine::GameObject::Find("Timing (Singleton)");
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->hidden());
    ChangeScene("Second");
    // ChangeScene has already run one frame, so these two complete the delay of 3.
    Frames(2);
    EXPECT_EQ(calls, 1);
    TimingUtils::CallInNextFrame(nullptr, 0);  // a missing action is skipped
    EXPECT_EQ(CountObjectsNamed("Timing (Singleton)"), 1);
}

}  // namespace
}  // namespace Quarlow::Testing
