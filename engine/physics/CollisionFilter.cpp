/*
 * Decides which colliders may touch at the two points where Bullet asks. The broadphase callback
 * vets pairs of whole objects, and the shape-pair callback vets the children of compound bodies.
 * Both find the rules through the current simulation and end in the same Allows check once both
 * sides have a collider record. Without records or a simulation, the first falls back to Bullet's
 * group and mask bits and the second lets the pair through.
 */
#include "engine/physics/CollisionFilter.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Simulation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/GameObject.h"

namespace Engine::PhysicsDetail {
namespace {

bool IsTriggerObject(const ObjectOwner& owner) { return owner.collider && owner.collider->trigger(); }

// An owner without a body must have a collider, because the fallback reads it unchecked. The
// result is null for scenery.
BodyRecord* AttachedBody(const ObjectOwner& owner) { return owner.body ? owner.body : owner.collider->body; }

bool IsDynamic(const ObjectOwner& owner) { return owner.body && !owner.body->component->isKinematic(); }

class OverlapFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        auto* a = static_cast<const ObjectOwner*>(o0->getUserPointer());
        auto* b = static_cast<const ObjectOwner*>(o1->getUserPointer());
        Simulation* simulation = CurrentSimulation();
        if (!a || !b || !simulation) return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0;
        BodyRecord* bodyA = AttachedBody(*a);
        BodyRecord* bodyB = AttachedBody(*b);
        if (!bodyA && !bodyB) return false;
        // Both being null was ruled out above, so equality here means two parts of one real body.
        if (bodyA == bodyB) return false;
        bool triggers = IsTriggerObject(*a) || IsTriggerObject(*b);
        // Unless a trigger is involved, one side has to be dynamic: kinematic against static, or
        // against kinematic, makes no pair.
        if (!triggers && !IsDynamic(*a) && !IsDynamic(*b)) return false;
        if (a->collider && b->collider) return simulation->filter().Allows(*a->collider, *b->collider);
        // A side without a single collider has no one layer to test, so the pair passes here and
        // the decision is left to the child shapes.
        return true;
    }
};

bool ShapesMayTouch(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* a = static_cast<const ColliderRecord*>(s0->getUserPointer());
    auto* b = static_cast<const ColliderRecord*>(s1->getUserPointer());
    Simulation* simulation = CurrentSimulation();
    if (!a || !b || !simulation) return true;
    return simulation->filter().Allows(*a, *b);
}

}  // namespace

CollisionFilter::CollisionFilter() {
    for (uint32_t& mask : layerMasks_) mask = ~0u;
}

void CollisionFilter::SetLayersCollide(int a, int b, bool collide) {
    // Masking wraps an index into 0..31, so 33 means layer 1 and the shifts below stay within 32
    // bits. Both rows are written to keep the matrix symmetric: parting 8 and 9 clears bit 9 of
    // row 8 and bit 8 of row 9.
    unsigned la = static_cast<unsigned>(a) & 31u, lb = static_cast<unsigned>(b) & 31u;
    if (collide) {
        layerMasks_[la] |= 1u << lb;
        layerMasks_[lb] |= 1u << la;
    } else {
        layerMasks_[la] &= ~(1u << lb);
        layerMasks_[lb] &= ~(1u << la);
    }
}

void CollisionFilter::SetPairIgnored(uint64_t a, uint64_t b, bool ignored) {
    // Key puts the smaller id first, so (7, 3) and (3, 7) name one entry, and repeating a call
    // changes nothing.
    if (ignored) ignoredPairs_.insert(Key(a, b));
    else ignoredPairs_.erase(Key(a, b));
}

bool CollisionFilter::PairIgnored(uint64_t a, uint64_t b) const {
    return !ignoredPairs_.empty() && ignoredPairs_.count(Key(a, b)) != 0;
}

bool CollisionFilter::Allows(const ColliderRecord& a, const ColliderRecord& b) const {
    // The null test matters: two colliders that both lack a body are not parts of the same body.
    if (a.body && a.body == b.body) return false;
    // The layers as of the step's start (Prepare takes them): cheaper than asking the objects.
    if (!LayersCollide(a.layer, b.layer)) return false;
    return !PairIgnored(a.id, b.id);
}

std::unique_ptr<btOverlapFilterCallback> CollisionFilter::MakeOverlapFilter() { return std::make_unique<OverlapFilter>(); }

void CollisionFilter::InstallShapePairHooks() {
    // These are Bullet globals, not members of a world, so they apply to every world in the
    // process until they are reset.
    gCompoundChildShapePairCallback = &ShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ShapesMayTouch;
}

void CollisionFilter::RemoveShapePairHooks() {
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
}

}  // namespace Engine::PhysicsDetail
