#pragma once
// SDL names a finger by its touch device and a 64-bit id that may be any number; game code
// wants small ids that stay the same for the whole of one touch and start again from 0, the
// way phones number fingers. A lifted finger's id is handed out again only after the next
// Poll, so a finger that ends and a new one never share an id within one frame.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Vector2.h"

namespace Engine {

class FingerIds {
public:
    struct Finger {
        std::int64_t device, sdlId;
        int id;
        Vector2 position;  // last known, for a cancel that comes without one
        bool lifted = false;
    };

    // The id of a finger that touches down (its old id if it was already down).
    int Begin(std::int64_t device, std::int64_t sdlId, Vector2 position);
    // The finger, while it is down.
    Finger* Find(std::int64_t device, std::int64_t sdlId);
    // Lifts the finger; its id, or nothing for a finger that is not down.
    std::optional<int> Lift(std::int64_t device, std::int64_t sdlId);
    // Every finger still down, all lifted at once.
    std::vector<Finger> LiftAll();
    // Once a frame: ids of fingers lifted before now become free.
    void Poll();

private:
    std::vector<Finger> fingers_;
};

}  // namespace Engine
