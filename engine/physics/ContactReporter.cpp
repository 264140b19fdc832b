/*
 * Finds the collider pairs that have just begun to touch and tells the components on both sides.
 * Collect flattens Bullet's manifolds into point references, sorts them so a pair's points lie
 * together, and compares each pair with those active after the previous call. New contacts are
 * queued with their values copied out, so Dispatch needs no manifold and can run hooks after
 * Collect has finished. Collect has to run while the step's manifolds and impulses are still in
 * place.
 */
#include "engine/physics/ContactReporter.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Simulation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/GameObject.h"

namespace Engine::PhysicsDetail {
namespace {

// Velocity of the body's material at a world point: linear plus spin cross arm. A spin of 2 rad/s
// about y with an arm of 3 m along x adds 6 m/s along -z. It uses the recorded step velocities
// rather than the body's present ones, and a missing body counts as standing still.
btVector3 StepVelocityAt(const BodyRecord* body, const btVector3& point) {
    if (!body || !body->body) return {0, 0, 0};
    btVector3 arm = point - body->body->getCenterOfMassPosition();
    return body->stepLinear + body->stepAngular.cross(arm);
}

// Every component of the collider's object, and of its body's object when that is another one.
std::vector<Ref<Component>> ReceiversOf(Collider& collider) {
    // The list is a snapshot of weak handles, so a hook that adds or removes components does not
    // disturb the loop that calls the hooks.
    std::vector<Ref<Component>> out;
    for (auto& c : collider.gameObject()->components()) out.emplace_back(c.get());
    if (Rigidbody* body = collider.attachedRigidbody(); body && body->gameObject() != collider.gameObject())
        for (auto& c : body->gameObject()->components()) out.emplace_back(c.get());
    return out;
}

}  // namespace

void ContactReporter::Collect(btDispatcher& dispatcher) {
    points_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& pt = manifold->getContactPoint(i);
            // Colliders are looked up per point, not per manifold, because the points of one
            // manifold may belong to different colliders of a compound body.
            ColliderRecord* a = Simulation::ColliderOf(manifold->getBody0(), pt.m_index0);
            ColliderRecord* b = Simulation::ColliderOf(manifold->getBody1(), pt.m_index1);
            if (!a || !b || a == b) continue;
            // Ordering by id gives a pair the same key whichever side Bullet made body 0. Ids 9
            // and 4 give key {4, 9} with aFirst false, which later tells that the normal must be
            // flipped.
            bool aFirst = a->id < b->id;
            PairKey key = aFirst ? PairKey{a->id, b->id} : PairKey{b->id, a->id};
            points_.push_back({key, manifold, i, aFirst, static_cast<int>(points_.size())});
        }
    }
    // The order of a stable sort by pair, without its scratch buffer every step.
    std::sort(points_.begin(), points_.end(),
              [](const PointRef& x, const PointRef& y) { return x.key != y.key ? x.key < y.key : x.sequence < y.sequence; });

    nextActive_.clear();
    for (size_t begin = 0; begin < points_.size();) {
        // Each pass takes one run of equal keys, which may span several manifolds.
        size_t end = begin;
        bool touching = false;
        while (end < points_.size() && points_[end].key == points_[begin].key) {
            const PointRef& p = points_[end];
            touching |= p.manifold->getContactPoint(p.index).getDistance() <= kTouchDistance;
            ++end;
        }
        PairKey key = points_[begin].key;
        // The binary search needs active_ sorted. It is, because keys are appended in the order of
        // the sorted points.
        bool wasActive = std::binary_search(active_.begin(), active_.end(), key);
        // Starting needs a point within kTouchDistance, but staying needs just some point. A new
        // pair at 0.02 is ignored, at 0.004 it begins, and back at 0.01 it stays active without a
        // second event. Once it has no points it is dropped, and the next touch is a new
        // beginning.
        if (touching || wasActive) nextActive_.push_back(key);
        if (touching && !wasActive) {
            const PointRef& head = points_[begin];
            const btCollisionObject* objA = head.firstIsBody0 ? head.manifold->getBody0() : head.manifold->getBody1();
            const btCollisionObject* objB = head.firstIsBody0 ? head.manifold->getBody1() : head.manifold->getBody0();
            const btManifoldPoint& hp = head.manifold->getContactPoint(head.index);
            ColliderRecord* first = Simulation::ColliderOf(objA, head.firstIsBody0 ? hp.m_index0 : hp.m_index1);
            ColliderRecord* second = Simulation::ColliderOf(objB, head.firstIsBody0 ? hp.m_index1 : hp.m_index0);
            Began event{first->component, second->component, first->trigger() || second->trigger(), {}, {}, {}};
            btVector3 impulse(0, 0, 0), centre(0, 0, 0);
            for (size_t k = begin; k < end; ++k) {
                const btManifoldPoint& pt = points_[k].manifold->getContactPoint(points_[k].index);
                // Bullet's normal points from body 1 towards body 0, so it is negated when the
                // first collider is on body 1.
                btVector3 normal = points_[k].firstIsBody0 ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
                btVector3 position = (pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f;
                // This sums the impulses along the normals; friction is not included.
                impulse += normal * pt.getAppliedImpulse();
                centre += position;
                event.points.push_back({FromBt(position), FromBt(normal), pt.getDistance()});
            }
            // A run holds at least one point, so the divisor is not zero.
            centre /= static_cast<btScalar>(end - begin);
            event.impulse = FromBt(impulse);
            event.relativeVelocity = FromBt(StepVelocityAt(Simulation::BodyOf(objB), centre) - StepVelocityAt(Simulation::BodyOf(objA), centre));
            began_.push_back(std::move(event));
        }
        begin = end;
    }
    // Swapping keeps the storage of both vectors for the next step.
    std::swap(active_, nextActive_);
}

void ContactReporter::Dispatch() {
    // The queue is emptied before any hook runs, so an event added meanwhile waits for the next
    // Dispatch instead of changing the list being walked.
    auto events = std::move(began_);
    began_.clear();
    for (const Began& event : events) {
        Deliver(event, true);
        Deliver(event, false);
    }
}

void ContactReporter::Deliver(const Began& event, bool fromFirst) const {
    const Ref<Collider>& selfRef = fromFirst ? event.first : event.second;
    const Ref<Collider>& otherRef = fromFirst ? event.second : event.first;
    // Asked again before each hook, since an earlier one may have destroyed either collider; the
    // remaining receivers are then skipped.
    auto bothAlive = [&] { return selfRef && otherRef; };
    if (!bothAlive()) return;
    Collider* self = selfRef.Get();
    Collider* other = otherRef.Get();
    Collision collision;
    if (!event.trigger) {
        collision.collider = other;
        collision.rigidbody = other->attachedRigidbody();
        collision.gameObject = collision.rigidbody ? collision.rigidbody->gameObject() : other->gameObject();
        collision.transform = collision.gameObject->transform();
        // Events are stored from the first collider's view, so the second sees them negated: an
        // impulse of (0, 5, 0) on the first is (0, -5, 0) on the second.
        float sign = fromFirst ? 1.0f : -1.0f;
        collision.relativeVelocity = event.relativeVelocity * sign;
        collision.impulse = event.impulse * sign;
        for (const Point& p : event.points) collision.contacts.push_back({p.position, p.normal * sign, p.separation, self, other});
    }
    for (auto& ref : ReceiversOf(*self)) {
        Component* c = ref.Get();
        if (!c || !bothAlive()) continue;
        // An exception derived from std::exception is logged with the component's type and name,
        // and the other receivers still get their call.
        try {
            if (event.trigger) c->OnTriggerEnter(*other);
            else c->OnCollisionEnter(collision);
        } catch (const std::exception& e) {
            Debug::LogException(std::runtime_error(std::string(c->TypeName()) + (event.trigger ? ".OnTriggerEnter" : ".OnCollisionEnter") +
                                                   " on '" + c->name() + "': " + e.what()));
        }
    }
}

}  // namespace Engine::PhysicsDetail
