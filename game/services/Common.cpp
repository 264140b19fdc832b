/*
 * Draws random values from a pool that shrinks with each pick and refills when it runs out.
 */
#include "game/services/Common.h"

#include <numeric>

#include "engine/core/Random.h"

namespace Quarlow::Utils {

std::vector<int> Common::RandomUniqueRange(int count, int range) {
    std::vector<int> picks;
    if (range <= 0 || count <= 0) return picks;
    picks.reserve(static_cast<size_t>(count));
    std::vector<int> pool(static_cast<size_t>(range));
    std::iota(pool.begin(), pool.end(), 0);
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(pool.size())));
        picks.push_back(pool[at]);
        // With range 3 and count 5, picks 1 and 2 are erased, pick 3 finds one value left and
        // refills 0, 1, 2, and picks 4 and 5 come from that new round.
        if (pool.size() > 1) {
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            pool.resize(static_cast<size_t>(range));
            std::iota(pool.begin(), pool.end(), 0);
        }
    }
    return picks;
}

}  // namespace Quarlow::Utils
