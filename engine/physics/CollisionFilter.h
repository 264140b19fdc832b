#pragma once
// Internal: which colliders may touch. The layer collision matrix, pairs ignored by code, and the
// Bullet hooks that apply them both between objects (broadphase) and between the children of
// compound bodies (narrowphase), since one body's colliders may sit on different layers.
#include <cstdint>
#include <memory>
#include <set>
#include <utility>

#include "engine/physics/LayerMask.h"

class btOverlapFilterCallback;

namespace Engine::PhysicsDetail {

struct ColliderRecord;

class CollisionFilter {
public:
    CollisionFilter();

    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const {
        return (layerMasks_[static_cast<unsigned>(a) & 31u] >> (static_cast<unsigned>(b) & 31u)) & 1u;
    }
    // The layers a collider on `layer` touches.
    uint32_t MaskFor(int layer) const { return layerMasks_[static_cast<unsigned>(layer) & 31u]; }
    void SetPairIgnored(uint64_t a, uint64_t b, bool ignored);
    bool PairIgnored(uint64_t a, uint64_t b) const;

    // Layers, ignored pairs and "not two colliders of the same body".
    bool Allows(const ColliderRecord& a, const ColliderRecord& b) const;

    bool queriesHitTriggers = false;

    // Hooks Bullet calls; they reach the filter of the current simulation.
    static std::unique_ptr<btOverlapFilterCallback> MakeOverlapFilter();
    static void InstallShapePairHooks();
    static void RemoveShapePairHooks();

private:
    static std::pair<uint64_t, uint64_t> Key(uint64_t a, uint64_t b) { return a < b ? std::pair{a, b} : std::pair{b, a}; }
    uint32_t layerMasks_[Layers::Count];
    std::set<std::pair<uint64_t, uint64_t>> ignoredPairs_;
};

}  // namespace Engine::PhysicsDetail
