// Random: one seedable generator; the same seed replays the same run.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/Random.h"

namespace Engine {
namespace {

std::vector<float> Draw() {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(Random::value());
        out.push_back(static_cast<float>(Random::Range(-5, 100)));
        out.push_back(Random::Range(-1.0f, 3.0f));
        out.push_back(Random::insideUnitSphere().x);
        out.push_back(Random::onUnitSphere().y);
        out.push_back(Random::insideUnitCircle().x);
        out.push_back(Random::rotation().w);
    }
    return out;
}

TEST(Random, SameSeedSameSequence) {
    Random::InitState(1234);
    const std::vector<float> first = Draw();
    Random::InitState(1234);
    EXPECT_EQ(Draw(), first);
    Random::InitState(1235);
    EXPECT_NE(Draw(), first);

    // The state can be saved and replayed.
    Random::InitState(7);
    Random::value();
    const Random::State saved = Random::GetState();
    const std::vector<float> after = Draw();
    Random::SetState(saved);
    EXPECT_EQ(Draw(), after);
}

TEST(Random, SequenceIsFixedAcrossPlatforms) {
    // xoshiro128** seeded by SplitMix64 (values from an independent reference implementation):
    // pinned so that a change of generator or seeding, which would change every seeded run, is seen.
    Random::InitState(42);
    const std::uint32_t expected[] = {0x69e85a2au, 0xf843fad0u, 0x0105185fu, 0x8a1f1ea6u};
    for (std::uint32_t e : expected) EXPECT_EQ(Random::NextUInt(), e);
}

TEST(Random, RangesStayInBounds) {
    Random::InitState(99);
    bool sawMin = false, sawMax = false;
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        const int d = Random::Range(1, 7);  // a die: 1..6, 7 excluded
        ASSERT_GE(d, 1);
        ASSERT_LT(d, 7);
        sawMin |= d == 1;
        sawMax |= d == 6;
        const float f = Random::Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f + 1e-5f);
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f + 1e-5f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
        const Quaternion q = Random::rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_NEAR(sum / 20000, 0.5, 0.02);
    EXPECT_EQ(Random::Range(5, 5), 5);  // empty range: min
    EXPECT_EQ(Random::Range(5, 3), 5);
    for (int i = 0; i < 100; ++i) {
        const int wide = Random::Range(INT_MIN, INT_MAX);  // no overflow
        ASSERT_LT(wide, INT_MAX);
    }
}

}  // namespace
}  // namespace Engine
