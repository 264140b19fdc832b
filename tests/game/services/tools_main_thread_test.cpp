/*
 * Exercises Tools::MainThread, which takes actions and routines from other threads and runs them
 * during frame updates. Init has to come first, since it creates the host that does the running;
 * without one, queuing throws. Workers only queue, while the test thread runs the frames and so
 * executes the actions. The tests pin down queue order, the one-frame wait for nested actions, and
 * what happens when the host is disabled or an action throws.
 */
#include <atomic>
#include <thread>

#include "ServicesTestSupport.h"
#include "engine/runtime/Time.h"
#include "game/services/ToolsMainThread.h"

namespace Quarlow::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
using Tools::MainThread;

class ToolsMainThreadTest : public ServicesTest {
protected:
    static Engine::GameObject* Host() { return Engine::GameObject::Find("MainThreadExecuter"); }
};

TEST_F(ToolsMainThreadTest, ActionsQueuedFromAWorkerRunInTheNextFrameInQueueOrder) {
    MainThread::Init();
    Frames(1);
    std::vector<int> ran;
    std::thread worker([&] {
        for (int i = 0; i < 10; ++i) MainThread::ToUpdate([&ran, i] { ran.push_back(i); });
    });
    worker.join();
    // The worker has finished, but no frame has run since, so queuing alone must not execute
    // anything.
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_THAT(ran, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9));
    // One more frame shows that a finished batch is not replayed.
    Frames(1);
    EXPECT_EQ(ran.size(), 10u);
}

TEST_F(ToolsMainThreadTest, ActionsQueuedWhileFramesRunEachRunOnceInOrder) {
    MainThread::Init();
    constexpr int kActions = 2000;
    std::vector<int> ran;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        // The actions run on the test thread inside Frames(), so `ran` needs no lock; `done` is
        // atomic because both threads use it at once.
        for (int i = 0; i < kActions; ++i) MainThread::ToUpdate([&ran, i] { ran.push_back(i); });
        done = true;
    });
    while (!done) Frames(1);
    worker.join();
    // The last actions may have been queued after the loop's final frame had emptied the queue, so
    // one more frame is needed after the join.
    Frames(1);
    ASSERT_EQ(ran.size(), static_cast<size_t>(kActions));
    for (int i = 0; i < kActions; ++i) ASSERT_EQ(ran[i], i);
}

TEST_F(ToolsMainThreadTest, AnActionQueuedByAnActionRunsOneFrameLater) {
    MainThread::Init();
    std::vector<int64_t> frames;
    MainThread::ToUpdate([&] {
        frames.push_back(Engine::Time::frameCount());
        MainThread::ToUpdate([&] { frames.push_back(Engine::Time::frameCount()); });
    });
    // No frame has run since ToUpdate, so this is still the frame of queuing. If it is 5, the
    // outer action records 6 and the inner one 7, because an action queued by a running batch
    // waits for the next.
    const int64_t queuedIn = Engine::Time::frameCount();
    Frames(3);
    EXPECT_THAT(frames, ElementsAre(queuedIn + 1, queuedIn + 2));
}

TEST_F(ToolsMainThreadTest, InitTwiceMakesOneHiddenHostThatOutlivesSceneChanges) {
    MainThread::Init();
    MainThread::Init();
    EXPECT_EQ(CountObjectsNamed("MainThreadExecuter"), 1);
    Engine::Ref<Engine::GameObject> host(Host());
    ASSERT_TRUE(host);
    EXPECT_TRUE(host->hidden());

    ChangeScene("Second");
    EXPECT_TRUE(host);
    int ran = 0;
    MainThread::ToUpdate([&] { ++ran; });
    Frames(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(ToolsMainThreadTest, QueuingNeedsAHostAndAnAction) {
    EXPECT_THAT([] { MainThread::ToUpdate([] {}); }, ThrowsMessage<std::logic_error>(HasSubstr("Init")));
    EXPECT_THAT([] { MainThread::ToRoutine(Engine::Routine()); }, ThrowsMessage<std::logic_error>(HasSubstr("Init")));
    // Initialised first, so that the exception is about the null action and not the missing host.
    MainThread::Init();
    EXPECT_THAT([] { MainThread::ToUpdate(nullptr); }, ThrowsMessage<std::invalid_argument>(HasSubstr("action")));
}

TEST_F(ToolsMainThreadTest, DisablingTheHostForgetsItUntilTheNextInit) {
    MainThread::Init();
    // The executer was added to its object last, so back() reaches it without naming its type.
    Host()->components().back()->SetEnabled(false);
    EXPECT_THROW(MainThread::ToUpdate([] {}), std::logic_error);

    MainThread::Init();
    // The disabled host's object stays in the scene, so the second Init adds another beside it.
    EXPECT_EQ(CountObjectsNamed("MainThreadExecuter"), 2);
    int ran = 0;
    MainThread::ToUpdate([&] { ++ran; });
    Frames(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(ToolsMainThreadTest, AFailingActionEndsItsBatchAndIsLogged) {
    MainThread::Init();
    LogCapture log;
    std::vector<std::string> ran;
    MainThread::ToUpdate([&] { ran.push_back("before"); });
    MainThread::ToUpdate([] { throw std::runtime_error("callback failed"); });
    MainThread::ToUpdate([&] { ran.push_back("after"); });
    // The second frame would run "after" if it had merely been postponed; it is dropped with the
    // rest of its batch.
    Frames(2);
    EXPECT_THAT(ran, ElementsAre("before"));
    const auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, Engine::LogType::Exception);
    EXPECT_THAT(entries[0].message, HasSubstr("callback failed"));

    MainThread::ToUpdate([&] { ran.push_back("next batch"); });
    Frames(1);
    EXPECT_THAT(ran, ElementsAre("before", "next batch"));
}

// Writes one value on each side of the suspension, so 0 means not started, 1 suspended and 2
// resumed.
Engine::Routine TwoSteps(int* step) {
    *step = 1;
    co_await Engine::NextFrame{};
    *step = 2;
}

TEST_F(ToolsMainThreadTest, ARoutineFromAWorkerStartsAtTheNextFrameUpdate) {
    MainThread::Init();
    int step = 0;
    // The worker has ended before the check, yet the routine's body has not begun: handing it over
    // does not run its first step.
    std::thread([&] { MainThread::ToRoutine(TwoSteps(&step)); }).join();
    EXPECT_EQ(step, 0);
    Frames(1);
    EXPECT_EQ(step, 1);
    Frames(1);
    EXPECT_EQ(step, 2);
}

}  // namespace
}  // namespace Quarlow::Testing
