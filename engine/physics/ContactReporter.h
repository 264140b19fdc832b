#pragma once
// Internal: turns Bullet's contact manifolds into enter events. A pair of colliders begins to
// touch when one of its points comes within kTouchDistance (overlaps, for triggers) and stays
// touching while Bullet keeps any point for it, so a resting contact that jitters by a hair does
// not enter again. Events are collected after the step and dispatched afterwards through weak
// handles, so hooks may destroy anything.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Object.h"

class btDispatcher;
class btPersistentManifold;

namespace Engine::PhysicsDetail {

inline constexpr float kTouchDistance = 0.005f;

class ContactReporter {
public:
    void Collect(btDispatcher& dispatcher);
    void Dispatch();

private:
    using PairKey = std::pair<uint64_t, uint64_t>;
    struct PointRef {
        PairKey key;
        const btPersistentManifold* manifold;
        int index;
        bool firstIsBody0;  // the collider with the smaller id is the manifold's body 0
        int sequence;       // order found: points of a pair keep it after sorting
    };
    struct Point {
        Vector3 position;
        Vector3 normal;  // towards the first collider
        float separation;
    };
    // A contact that began, seen from the collider with the smaller id.
    struct Began {
        Ref<Collider> first, second;
        bool trigger;
        Vector3 relativeVelocity;  // second's point velocity minus first's
        Vector3 impulse;           // on the first
        std::vector<Point> points;
    };
    void Deliver(const Began& event, bool fromFirst) const;

    std::vector<PointRef> points_;
    std::vector<PairKey> active_, nextActive_;
    std::vector<Began> began_;
};

}  // namespace Engine::PhysicsDetail
