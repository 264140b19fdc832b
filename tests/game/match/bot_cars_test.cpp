// The draw that hands out the computer drivers' cars: within each run of `range` picks no
// index repeats, so a catalog with fewer cars than bots gives every car once before any twice.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "game/services/Common.h"

namespace Quarlow::Utils {
namespace {

struct DrawCase {
    int count, range;
};

TEST(BotCarsTest, EveryIndexComesOnceBeforeAnyComesTwice) {
    const DrawCase cases[] = {{5, 13}, {5, 3}, {5, 5}, {5, 1}, {12, 4}, {1, 1}};
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        Engine::Random::InitState(seed);
        for (const DrawCase& c : cases) {
            const std::vector<int> picks = Common::RandomUniqueRange(c.count, c.range);
            ASSERT_EQ(static_cast<int>(picks.size()), c.count);
            for (size_t run = 0; run < picks.size(); run += static_cast<size_t>(c.range)) {
                std::set<int> seen;
                for (size_t i = run; i < std::min(picks.size(), run + static_cast<size_t>(c.range)); ++i) {
                    EXPECT_GE(picks[i], 0);
                    EXPECT_LT(picks[i], c.range);
                    EXPECT_TRUE(seen.insert(picks[i]).second)
                        << "seed " << seed << ": index " << picks[i] << " again within run " << run / c.range;
                }
            }
        }
    }
}

TEST(BotCarsTest, NoRangeOrNoCountDrawsNothing) {
    EXPECT_THAT(Common::RandomUniqueRange(5, 0), ::testing::IsEmpty());
    EXPECT_THAT(Common::RandomUniqueRange(5, -3), ::testing::IsEmpty());
    EXPECT_THAT(Common::RandomUniqueRange(0, 13), ::testing::IsEmpty());
    EXPECT_THAT(Common::RandomUniqueRange(-1, 13), ::testing::IsEmpty());
}

}  // namespace
}  // namespace Quarlow::Utils
