// The analytics front door: what it records, how it reads in the log, and that it stays bounded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/analytics/AnalyticsLog.h"

namespace Quarlow::Projects::Ironhowl {
namespace {

// The record is static and outlives each test, so it is cleared on both sides of a test. The
// listener collects log lines in lines_, which lets a test compare the record with the log.
class AnalyticsLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        AnalyticsLog::ClearRecorded();
        listener_ = Engine::Debug::AddListener([this](const Engine::LogEntry& e) { lines_.push_back(e.message); });
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed.
        Engine::Debug::RemoveListener(listener_);
        AnalyticsLog::ClearRecorded();
    }
    int listener_ = 0;
    std::vector<std::string> lines_;
};

TEST_F(AnalyticsLogTest, EveryFormIsRecordedAndLoggedWithItsValue) {
    AnalyticsLog::LogEvent("Game", "games", 2);
    AnalyticsLog::LogEvent("Game", "scores", "37");
    // Too large for 32 bits, so a value narrowed to int on the way would show in the log line.
    AnalyticsLog::LogEvent("Big", "count", int64_t{5000000000});
    AnalyticsLog::LogEvent("Ratio", "value", 0.5);
    // Several parameters share one line in the order given. The colon belongs to the key, hence
    // "Condition:=" in the log.
    AnalyticsLog::LogEvent("Error", {{"Condition:", "boom"}, {"Version:", "0.1.0"}});
    AnalyticsLog::LogEvent("Opened");
    EXPECT_THAT(lines_, ::testing::ElementsAre("Analytics event: Game games=2", "Analytics event: Game scores=\"37\"",
                                               "Analytics event: Big count=5000000000", "Analytics event: Ratio value=0.5",
                                               "Analytics event: Error Condition:=\"boom\" Version:=\"0.1.0\"",
                                               "Analytics event: Opened"));
    const auto events = AnalyticsLog::Recorded();
    ASSERT_EQ(events.size(), 6u);
    ASSERT_NE(events[1].Find("scores"), nullptr);
    EXPECT_EQ(std::get<std::string>(events[1].Find("scores")->value), "37");  // a string, as sent
    // std::get throws if the variant holds another type, so this checks that the number stayed an
    // int as well as its value.
    EXPECT_EQ(std::get<int>(events[0].Find("games")->value), 2);
    EXPECT_EQ(events[0].Find("place_1"), nullptr);
    EXPECT_EQ(AnalyticsLog::Count("Game", "games"), 1u);
    // Counting needs both names to match: "Game" was logged, but never with a "reward" parameter.
    EXPECT_EQ(AnalyticsLog::Count("Game", "reward"), 0u);
}

TEST_F(AnalyticsLogTest, KeepsOnlyTheLatestEvents) {
    // Events are named by their number and five more are sent than fit. Events 0 to 4 are dropped,
    // so the oldest one left is "5" and the newest is kMaxRecorded + 4.
    for (size_t i = 0; i < AnalyticsLog::kMaxRecorded + 5; ++i) AnalyticsLog::LogEvent(std::to_string(i));
    const auto events = AnalyticsLog::Recorded();
    ASSERT_EQ(events.size(), AnalyticsLog::kMaxRecorded);
    EXPECT_EQ(events.front().name, "5");
    EXPECT_EQ(events.back().name, std::to_string(AnalyticsLog::kMaxRecorded + 4));
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl
