/*
 * Checks Utils::MainThread, which runs an action in a chosen hook (frame update, physics step or
 * late update) and starts routines on one of two hosts. Initialize must come before Call and
 * creates a dispatcher that outlives scene changes. A probe component records the current hook in
 * a string shared with the test, and the queued action copies that string when it runs. The last
 * test separates the two routine hosts by destroying one of them.
 */
#include <thread>

#include "ServicesTestSupport.h"
#include "game/services/MainThreadDispatcher.h"
#include "game/services/UtilsMainThread.h"

namespace Quarlow::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
using Utils::MainThread;
using Utils::MainThreadDispatcher;
using Segment = Utils::MainThread::Segment;

// Created before the dispatcher, so in every hook it runs just before the dispatcher's drain and
// tells the drained actions where they are.
class PhaseProbe : public Engine::Component {
public:
    explicit PhaseProbe(std::string* phase) : phase_(phase) {}
    void FixedUpdate() override { *phase_ = "FixedUpdate"; }
    void Update() override { *phase_ = "Update"; }
    void LateUpdate() override { *phase_ = "LateUpdate"; }

private:
    // Borrowed from the test, where the queued action reads it.
    std::string* phase_;
};

class UtilsMainThreadTest : public ServicesTest {};

struct SegmentCase {
    Segment segment;
    const char* hook;
    friend void PrintTo(const SegmentCase& c, std::ostream* os) { *os << c.hook; }
};

class SegmentTest : public UtilsMainThreadTest, public ::testing::WithParamInterface<SegmentCase> {};

TEST_P(SegmentTest, RunsOnceInItsOwnHook) {
    std::string phase;
    Engine::GameObject::Create("probe")->AddComponent<PhaseProbe>(&phase);
    MainThread::Initialize();
    std::vector<std::string> ranIn;
    // `phase` is captured by reference, so the action records the hook in which it runs, not the
    // value at the time of queuing.
    std::thread([&] { MainThread::Call([&] { ranIn.push_back(phase); }, GetParam().segment); }).join();
    Seconds(0.1);  // several frames and physics steps
    // Exactly one entry is expected although the hook has run several times, so this also catches
    // an action that is repeated.
    EXPECT_THAT(ranIn, ElementsAre(GetParam().hook));
}

INSTANTIATE_TEST_SUITE_P(Segments, SegmentTest,
                         ::testing::Values(SegmentCase{Segment::Frame, "Update"},
                                           SegmentCase{Segment::PhysicsStep, "FixedUpdate"},
                                           SegmentCase{Segment::LateFrame, "LateUpdate"}),
                         [](const auto& info) { return std::string(info.param.hook); });

TEST_F(UtilsMainThreadTest, CallingNeedsAnInstanceAnActionAndAKnownSegment) {
    for (Segment segment : {Segment::Frame, Segment::PhysicsStep, Segment::LateFrame})
        EXPECT_THAT([&] { MainThread::Call([] {}, segment); },
                    ThrowsMessage<std::logic_error>(HasSubstr("Initialize")));
    // 3 lies just past the three known segments. No dispatcher exists yet, so getting out_of_range
    // here shows that the segment is checked before the instance.
    EXPECT_THAT([] { MainThread::Call([] {}, static_cast<Segment>(3)); },
                ThrowsMessage<std::out_of_range>(HasSubstr("segment")));

    MainThread::Initialize();
    EXPECT_THAT([] { MainThread::Call(nullptr, Segment::LateFrame); },
                ThrowsMessage<std::invalid_argument>(HasSubstr("action")));
    // Covers the lower side of the range, this time with a dispatcher present.
    EXPECT_THROW(MainThread::Call([] {}, static_cast<Segment>(-1)), std::out_of_range);
}

TEST_F(UtilsMainThreadTest, InitializeLogsAndKeepsOneDispatcherAcrossSceneChanges) {
    LogCapture log;
    MainThread::Initialize();
    MainThread::Initialize();
    EXPECT_EQ(CountObjectsNamed("MainThreadDispatcher (singleton)"), 1);
    const auto entries = log.Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].type, Engine::LogType::Log);
    EXPECT_THAT(entries[0].message, HasSubstr("MainThreadDispatcher initialised"));

    ChangeScene("Second");
    EXPECT_TRUE(MainThreadDispatcher::IsValueCreated());
    int ran = 0;
    // Initialize is not repeated after the scene change; the same dispatcher must still take and
    // run actions.
    MainThread::Call([&] { ++ran; }, Segment::Frame);
    Frames(1);
    EXPECT_EQ(ran, 1);
}

// Never finishes by itself, so the counter shows in how many frames its host kept it going. The
// first count comes when the routine starts, before any suspension.
Engine::Routine CountFrames(int* frames) {
    while (true) {
        ++*frames;
        co_await Engine::NextFrame{};
    }
}

TEST_F(UtilsMainThreadTest, RoutinesStartNextFrameOnTheirOwnHosts) {
    MainThread::Initialize();
    int onDispatcher = 0, onTiming = 0;
    MainThread::Call(CountFrames(&onDispatcher));
    // The argument's type picks the host: a bare Routine goes to the dispatcher, one wrapped in
    // TimingRoutine to the Timing scheduler.
    MainThread::Call(Utils::TimingRoutine{CountFrames(&onTiming)});
    // Both counters are still zero, so neither routine runs its first step inside Call.
    EXPECT_EQ(onDispatcher + onTiming, 0);
    Frames(1);
    EXPECT_EQ(onDispatcher, 1);
    EXPECT_EQ(onTiming, 1);

    // The dispatcher's routines end with it; the Timing scheduler's do not.
    Engine::Object::Destroy(MainThreadDispatcher::Instance()->gameObject());
    // The dispatcher's routine goes from 1 to 2, so it still gets one step in the frame after
    // Destroy is called and then ends. The Timing routine runs in all three frames and goes from 1
    // to 4.
    Frames(3);
    EXPECT_FALSE(MainThreadDispatcher::IsValueCreated());
    EXPECT_EQ(onDispatcher, 2);
    EXPECT_EQ(onTiming, 4);
}

}  // namespace
}  // namespace Quarlow::Testing
