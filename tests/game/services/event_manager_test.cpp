/*
 * Drives the static EventManager through a headless runtime: named events that call listeners,
 * delayed and repeating timers, and a call at the end of the current frame. The tests capture
 * local counters and lists by reference, run frames or seconds to move the clock, then compare
 * what was recorded. Listeners and timers belong to a host object in the scene, so a scene change
 * discards them together. The timer cases run one body on the real-time and the game-time clock
 * under different time scales.
 */
#include "ServicesTestSupport.h"
#include "engine/runtime/Time.h"
#include "game/services/EventManager.h"

namespace Quarlow::Testing {
namespace {

using ::testing::ElementsAre;
using Utils::EventManager;
using Utils::EventManagerMono;
using Utils::Listener;

class EventManagerTest : public ServicesTest {};

TEST_F(EventManagerTest, ListenersRunInOrderAndStopListeningRemovesExactlyThatOne) {
    std::vector<std::string> heard;
    auto say = [&](std::string word) { return [&heard, word] { heard.push_back(word); }; };
    // The two listeners saying "first" behave alike but are separate Listener objects. Removing
    // `twin` must leave one "first" in the output, so removal can't go by what a listener does.
    Listener first = say("first"), twin = say("first"), last = say("last");
    EventManager::StartListening("crash", first);
    EventManager::StartListening("crash", twin);
    EventManager::StartListening("crash", last);
    EventManager::TriggerEvent("crash");
    EXPECT_THAT(heard, ElementsAre("first", "first", "last"));

    heard.clear();
    EventManager::StopListening("crash", twin);
    EventManager::StopListening("crash", say("last"));  // never added: removes nothing
    EventManager::StopListening("unknown", first);
    EventManager::TriggerEvent("crash");
    EventManager::TriggerEvent("unknown");
    EXPECT_THAT(heard, ElementsAre("first", "last"));
}

TEST_F(EventManagerTest, AListenerMayStopListeningWhileTheEventRuns) {
    std::vector<std::string> heard;
    // Declared before it is assigned so that the lambda can capture the variable by reference and
    // hand this very Listener to StopListening.
    Listener once;
    once = [&] {
        heard.push_back("once");
        EventManager::StopListening("wreck", once);
    };
    EventManager::StartListening("wreck", once);
    EventManager::StartListening("wreck", [&] { heard.push_back("always"); });
    // The first trigger runs both listeners even though `once` removes itself midway; the second
    // reaches only the other, giving once, always, always.
    EventManager::TriggerEvent("wreck");
    EventManager::TriggerEvent("wreck");
    EXPECT_THAT(heard, ElementsAre("once", "always", "always"));
}

TEST_F(EventManagerTest, TriggeringAfterTheLastListenerLeftDoesNothing) {
    int heard = 0;
    Listener only = [&] { ++heard; };
    EventManager::StartListening("horn", only);
    // Unlike an unknown name, "horn" has had a listener, so this covers an event whose list has
    // become empty.
    EventManager::StopListening("horn", only);
    EventManager::TriggerEvent("horn");
    EXPECT_EQ(heard, 0);
}

TEST_F(EventManagerTest, ASceneChangeTakesTheHostWithItsListenersAndTimers) {
    int heard = 0, fired = 0;
    EventManager::StartListening("horn", [&] { ++heard; });
    // The last argument makes the timer ignore the time scale. Its 0.5 s lies well inside the 1.0
    // s run after the scene change, so a surviving timer would be caught.
    Engine::RoutineHandle timer = EventManager::InvokeDelayed([&] { ++fired; }, 0.5f, true);
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    Engine::Ref<EventManagerMono> oldHost(&EventManagerMono::Main());
    EXPECT_EQ(oldHost->name(), "EventManagerMono (Singleton)");
    EXPECT_TRUE(oldHost->gameObject()->hidden());
    EXPECT_FALSE(oldHost->gameObject()->survivesSceneChanges());

    ChangeScene("Second");
    EXPECT_FALSE(oldHost);
    EXPECT_FALSE(timer);
    EventManager::TriggerEvent("horn");
    EventManager::StopRoutine(timer);  // stale: stops nothing
    Seconds(1.0);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(fired, 0);
    // The old host is gone by now, so the one counted is a replacement, and it has taken over
    // neither the listener nor the timer.
    EXPECT_EQ(CountObjectsNamed("EventManagerMono (Singleton)"), 1);
}

struct TimerCase {
    const char* name;
    bool repeating;
    bool ignoreTimeScale;
    float timeScale;
    std::vector<int> callsAt;  // after 59.9 s, 60.1 s, 120.1 s and 180.1 s
    friend void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }
};

class TimerTest : public EventManagerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTest, FiresOnItsClock) {
    const TimerCase& c = GetParam();
    // Set before the timer starts, so the whole wait runs under this scale.
    Engine::Time::SetTimeScale(c.timeScale);
    int calls = 0;
    auto count = [&] { ++calls; };
    if (c.repeating) EventManager::InvokeRepeating(count, 60.0f, c.ignoreTimeScale);
    else EventManager::InvokeDelayed(count, 60.0f, c.ignoreTimeScale);
    std::vector<int> seen;
    // The first two steps stop 0.1 s short of and 0.1 s past the 60 s mark. That margin is six
    // frames of 1/60 s, so rounding to whole frames can't move a call across a check.
    for (double step : {59.9, 0.2, 60.0, 60.0}) {
        Seconds(step);
        seen.push_back(calls);
    }
    EXPECT_EQ(seen, c.callsAt);
}

// In the slow-motion case 180.1 s of real time is only about 36 s of game time at scale 0.2, short
// of the 60 s delay, so no call is expected.
INSTANTIATE_TEST_SUITE_P(
    Clocks, TimerTest,
    ::testing::Values(TimerCase{"RepeatingRealTime", true, true, 1.0f, {0, 1, 2, 3}},
                      TimerCase{"RepeatingRealTimeWhilePaused", true, true, 0.0f, {0, 1, 2, 3}},
                      TimerCase{"RepeatingGameTimeWhilePaused", true, false, 0.0f, {0, 0, 0, 0}},
                      TimerCase{"DelayedRealTimeWhilePaused", false, true, 0.0f, {0, 1, 1, 1}},
                      TimerCase{"DelayedGameTime", false, false, 1.0f, {0, 1, 1, 1}},
                      TimerCase{"DelayedGameTimeInSlowMotion", false, false, 0.2f, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventManagerTest, AGameTimeDelayWaitsOutThePause) {
    Engine::Time::SetTimeScale(0.0f);
    int fired = 0;
    EventManager::InvokeDelayed([&] { ++fired; }, 1.0f, false);
    // Ten paused seconds add nothing to the delay: afterwards it is still waiting at 0.9 s and has
    // fired by 1.1 s.
    Seconds(10.0);
    EXPECT_EQ(fired, 0);
    Engine::Time::SetTimeScale(1.0f);
    Seconds(0.9);
    EXPECT_EQ(fired, 0);
    Seconds(0.2);
    EXPECT_EQ(fired, 1);
}

TEST_F(EventManagerTest, StopRoutineEndsATimerAndIgnoresAMissingHandle) {
    int calls = 0;
    Engine::RoutineHandle timer = EventManager::InvokeRepeating([&] { ++calls; }, 1.0f, true);
    Seconds(1.1);
    EventManager::StopRoutine(timer);
    EventManager::StopRoutine({});
    // Left running, the timer would have fired again at about 2, 3 and 4 s, so a count of 1 shows
    // that it stopped.
    Seconds(3.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timer);
}

// Asks for a next-frame call from its first frame update and notes whether it came before LateUpdate.
class EndOfFrameProbe : public Engine::Component {
public:
    explicit EndOfFrameProbe(std::vector<std::string>* journal) : journal_(journal) {}
    void Update() override {
        // Without this guard each Update would ask again, and the journal would gain a "called" in
        // every frame.
        if (asked_) return;
        asked_ = true;
        EventManager::InvokeInNextFrame([this] { journal_->push_back("called"); });
    }
    void LateUpdate() override { journal_->push_back("late update"); }

private:
    // Borrowed from the test, so it must outlive the frames that run the probe.
    std::vector<std::string>* journal_;
    bool asked_ = false;
};

TEST_F(EventManagerTest, InvokeInNextFrameCallsAtTheEndOfTheCurrentFrame) {
    std::vector<std::string> journal;
    Engine::GameObject::Create("probe")->AddComponent<EndOfFrameProbe>(&journal);
    // In frame one Update asks, LateUpdate writes and then the call arrives; frame two adds only
    // its LateUpdate entry.
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("late update", "called", "late update"));
}

}  // namespace
}  // namespace Quarlow::Testing
