/*
 * Checks how coroutines started on a component wait, nest, stop and fail. StartRoutine runs a body
 * up to its first wait, and Frames then resumes it, so expectations are counts of frames or ticks.
 * The routines reach test state through pointer parameters, which stay valid in the coroutine's
 * frame across waits.
 */
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/runtime/GameObject.h"

namespace Engine::Testing {
namespace {

class Host : public Component {};

class RoutineTest : public RuntimeTest {
protected:
    // Frames of 0.1 s turn a one-second wait into ten frames. The host is created in the body
    // because the base constructor must have made the runtime first.
    RoutineTest() : RuntimeTest(0.1) { host_ = GameObject::Create("host")->AddComponent<Host>(); }
    Host* host_;
};

Routine SetAfter(bool* flag, float seconds, bool real) {
    if (real) co_await WaitRealSeconds{seconds};
    else co_await WaitSeconds{seconds};
    *flag = true;
}

struct ClockCase {
    float timeScale;
    bool real;
    double framesUntilFired;  // 0.1 s frames; -1: never within the run
};

// WithParamInterface is used because RoutineTest already brings in the Test base.
class RoutineClockTest : public RoutineTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(RoutineClockTest, WaitsOnTheirOwnClock) {
    const ClockCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    bool fired = false;
    host_->StartRoutine(SetAfter(&fired, 1.0f, c.real));
    int frames = 0;
    // The limit ends the case with time standing still, and is twice the longest expected wait.
    while (!fired && frames < 100) {
        Frames(1);
        ++frames;
    }
    if (c.framesUntilFired < 0) EXPECT_FALSE(fired);
    else EXPECT_EQ(frames, c.framesUntilFired);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, RoutineClockTest,
                         ::testing::Values(ClockCase{1.0f, false, 10}, ClockCase{1.0f, true, 10},
                                           ClockCase{0.2f, false, 50}, ClockCase{0.2f, true, 10},
                                           ClockCase{0.0f, false, -1}, ClockCase{0.0f, true, 10}));

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWait) {
    int step = 0;
    host_->StartRoutine([](int* s) -> Routine {
        *s = 1;
        co_await NextFrame{};
        *s = 2;
    }(&step));
    EXPECT_EQ(step, 1);
    Frames(1);
    EXPECT_EQ(step, 2);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
    std::vector<int> order;
    auto child = [](std::vector<int>* o) -> Routine {
        o->push_back(2);
        co_await NextFrame{};
        o->push_back(3);
    };
    host_->StartRoutine([](std::vector<int>* o, auto makeChild) -> Routine {
        o->push_back(1);
        // Awaiting the child starts it at once, so 2 is recorded before any frame. When the child
        // ends, the parent goes on within the same frame.
        co_await makeChild(o);
        o->push_back(4);
    }(&order, child));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(RoutineTest, StopFromInsideEndsAtTheNextWait) {
    int ticks = 0;
    // Declared first so the routine can point to it. The body waits before reading it, by which
    // time the assignment has happened.
    RoutineHandle self;
    self = host_->StartRoutine([](int* t, RoutineHandle* me, Host* h) -> Routine {
        while (true) {
            co_await NextFrame{};
            // Stopping doesn't cut the body short here: it loops round to its wait and is not
            // resumed, leaving ticks at 2.
            if (++*t == 2) h->StopRoutine(*me);
        }
    }(&ticks, &self, host_));
    Frames(5);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(self.Running());
    host_->StopRoutine(self);  // stale handle: nothing happens
    host_->StopRoutine(RoutineHandle{});
}

TEST_F(RoutineTest, WaitUntilChecksEachFrame) {
    bool open = false, passed = false;
    host_->StartRoutine([](bool* o, bool* p) -> Routine {
        auto gate = std::make_shared<bool*>(o);  // an owning local, reached by reference
        // Capturing by reference works because gate lives in the coroutine's frame, which lasts
        // through the wait.
        co_await WaitUntil{[&] { return **gate; }};
        *p = true;
    }(&open, &passed));
    Frames(3);
    EXPECT_FALSE(passed);
    open = true;
    Frames(1);
    EXPECT_TRUE(passed);
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEnds) {
    std::vector<std::string> logs;
    int listener = Debug::AddListener([&](const LogEntry& e) { logs.push_back(e.message); });
    RoutineHandle handle = host_->StartRoutine([]() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("gearbox jammed");
    }());
    // The throw comes in the first frame; the second shows that it isn't logged again.
    Frames(2);
    Debug::RemoveListener(listener);
    EXPECT_FALSE(handle.Running());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("gearbox jammed"), std::string::npos);
}

TEST_F(RoutineTest, DestroyingTheHostStopsItsRoutines) {
    int ticks = 0;
    RoutineHandle handle = host_->StartRoutine([](int* t) -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++*t;
        }
    }(&ticks));
    Frames(2);
    // Destroys just the component, not its game object.
    Object::Destroy(host_);
    Frames(3);
    EXPECT_EQ(ticks, 3) << "it still runs in the frame of the destroy";
    EXPECT_FALSE(handle.Running());
}

}  // namespace
}  // namespace Engine::Testing
