#pragma once
// Shared helpers of the game's services. So far the unique random draw of the offline match.
#include <vector>

namespace Quarlow::Utils {

class Common {
public:
    // count values from 0 to range - 1 with the engine's random generator, where no value repeats
    // until every value has come once; then the pool starts over (and the value just drawn may
    // come next). Empty when range <= 0 or count <= 0.
    static std::vector<int> RandomUniqueRange(int count, int range);
};

}  // namespace Quarlow::Utils
