/*
 * Keeps a short list of fingers and gives each the lowest free small id. Begin adds an entry, Lift
 * and LiftAll only mark it, and Poll removes the marked ones, which is what frees their ids.
 */
#include "engine/input/FingerIds.h"

#include <algorithm>

namespace Engine {

FingerIds::Finger* FingerIds::Find(std::int64_t device, std::int64_t sdlId) {
    // Lifted entries are skipped, so SDL may reuse its own id within the frame and still get a new
    // entry.
    for (Finger& finger : fingers_)
        if (finger.device == device && finger.sdlId == sdlId && !finger.lifted) return &finger;
    return nullptr;
}

int FingerIds::Begin(std::int64_t device, std::int64_t sdlId, Vector2 position) {
    if (Finger* finger = Find(device, sdlId)) {
        finger->position = position;
        return finger->id;
    }
    // With 0 lifted and 1 down, a new finger gets 2; after Poll it would get 0.
    int id = 0;  // the lowest id nobody holds, lifted fingers included until the next Poll
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) ++id;
    fingers_.push_back({device, sdlId, id, position});
    return id;
}

std::optional<int> FingerIds::Lift(std::int64_t device, std::int64_t sdlId) {
    Finger* finger = Find(device, sdlId);
    if (!finger) return std::nullopt;
    finger->lifted = true;
    return finger->id;
}

std::vector<FingerIds::Finger> FingerIds::LiftAll() {
    std::vector<Finger> down;
    for (Finger& finger : fingers_)
        if (!finger.lifted) down.push_back(finger), finger.lifted = true;
    return down;
}

void FingerIds::Poll() {
    std::erase_if(fingers_, [](const Finger& f) { return f.lifted; });
}

}  // namespace Engine
