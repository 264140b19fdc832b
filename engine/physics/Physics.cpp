/*
 * Answers ray, sweep and overlap queries against the current simulation and forwards collision
 * settings to it. A query first prepares the simulation, validates its input, builds a filter from
 * the layer mask and trigger choice, and then hands Bullet a callback object that collects
 * results. Filtering happens twice: cheaply per collision object before the narrow test, then per
 * collider once a hit names the exact child. Setters warn when no simulation exists, while getters
 * quietly return false.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Simulation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/GameObject.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {

// Queries of unlimited length stop here, keeping Bullet's float maths meaningful.
constexpr float kFarthest = 1e5f;

// Prepare runs before each query so that pending component changes are already in the Bullet
// world. The result is null when there is no simulation, which callers must check.
Simulation* PreparedSimulation() {
    Simulation* simulation = CurrentSimulation();
    if (simulation) simulation->Prepare();
    return simulation;
}

// For setters only: they do not need Prepare, but losing a setting silently would be hard to
// notice, hence the warning.
Simulation* SettingsSimulation() {
    Simulation* simulation = CurrentSimulation();
    if (!simulation) Debug::LogWarning("Physics: no PhysicsWorld installed; the collision setting is ignored");
    return simulation;
}

// Which colliders a query sees.
struct QueryFilter {
    int layerMask;
    bool hitTriggers;
    bool Accepts(const ColliderRecord* c) const {
        // A null record means the hit maps to no collider; wheel records are hidden from queries
        // whatever the mask says.
        if (!c || c->wheel) return false;
        if (c->trigger() && !hitTriggers) return false;
        // The layer number is the bit index. With mask 256, layer 8 gives 256 >> 8 = 1 and passes,
        // while layer 9 gives 0. Masking with 31 keeps the shift count within the width of an int.
        return (layerMask >> (static_cast<unsigned>(c->component->gameObject()->layer()) & 31u)) & 1;
    }
    // Objects of one collider can be judged before any narrow test; compounds per child later.
    bool AcceptsObject(const btCollisionObject* object) const {
        auto* owner = static_cast<const ObjectOwner*>(object->getUserPointer());
        if (!owner) return false;
        // An object owned by a body may hold several colliders with different layers and trigger
        // flags, so it passes here and each hit is judged by Accepts later. Rejecting it on one
        // collider would hide the others.
        return owner->body || Accepts(owner->collider);
    }
};

QueryFilter MakeFilter(Simulation& simulation, int layerMask, QueryTriggerInteraction triggers) {
    // An explicit Collide or Ignore overrides the global setting; only UseGlobal reads it.
    bool hit = triggers == QueryTriggerInteraction::Collide ||
               (triggers == QueryTriggerInteraction::UseGlobal && simulation.filter().queriesHitTriggers);
    return {layerMask, hit};
}

// -1 stands for no child index, when Bullet supplies no shape information with the hit.
int ChildOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// A collider without a body yields a null rigidbody, so callers must test it. The normal is
// brought to unit length here, and the point is expected in world space.
RaycastHit MakeHit(ColliderRecord& c, const btVector3& point, const btVector3& normal, float distance) {
    RaycastHit hit;
    hit.point = FromBt(point);
    hit.normal = FromBt(normal.normalized());
    hit.distance = distance;
    hit.collider = c.component;
    hit.rigidbody = c.body ? c.body->component : nullptr;
    hit.transform = c.component->transform();
    return hit;
}

// Works in two modes. Nearest mode keeps one hit and shortens the ray to it; with all set, the ray
// keeps its full length and every accepted hit is appended in the order Bullet reports it,
// unsorted.
struct RayQuery final : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    bool all = false;
    btVector3 from, to;
    float length = 0.0f;
    std::vector<RaycastHit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderRecord* c = Simulation::ColliderOf(r.m_collisionObject, ChildOf(r.m_localShapeInfo));
        // Returning the unchanged fraction leaves the ray as long as before, so a filtered-out
        // collider does not hide what lies behind it.
        if (!filter.Accepts(c) || (!all && r.m_hitFraction >= m_closestHitFraction)) return m_closestHitFraction;
        // Bullet may give the normal in the object's own axes; the object's rotation then turns it
        // into world axes.
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The fraction runs from 0 at from to 1 at to: 0.25 on a 40 m ray is a distance of 10 m.
        RaycastHit hit = MakeHit(*c, from.lerp(to, r.m_hitFraction), normal, r.m_hitFraction * length);
        m_collisionObject = r.m_collisionObject;
        if (all) {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        hits.assign(1, hit);
        m_closestHitFraction = r.m_hitFraction;
        // The smaller fraction tells Bullet to clip the ray here, so farther objects can be
        // skipped.
        return r.m_hitFraction;
    }
};

// Nearest-hit counterpart of RayQuery for a moving convex shape: each accepted hit replaces the
// last one and shortens the sweep.
struct SweepQuery final : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    float length = 0.0f;
    bool found = false;
    RaycastHit hit;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderRecord* c = Simulation::ColliderOf(r.m_hitCollisionObject, ChildOf(r.m_localShapeInfo));
        if (!filter.Accepts(c) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Despite its name, m_hitPointLocal holds a world-space point for sweeps, so it needs no
        // transform.
        hit = MakeHit(*c, r.m_hitPointLocal, normal, r.m_hitFraction * length);
        found = true;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

// Collects each touched collider once. Bullet can report several contact points for one collider,
// and a compound can report several children, so the list is searched before adding.
struct OverlapQuery final : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* probe = nullptr;
    std::vector<Collider*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int indexA, const btCollisionObjectWrapper* b, int,
                             int indexB) override {
        // Bullet may pass the probe as either side of the contact; the collider and its child
        // index must both come from the other side.
        bool probeIsA = a->getCollisionObject() == probe;
        ColliderRecord* c = Simulation::ColliderOf(probeIsA ? b->getCollisionObject() : a->getCollisionObject(), probeIsA ? indexB : indexA);
        if (filter.Accepts(c) && std::find(found.begin(), found.end(), c->component) == found.end()) found.push_back(c->component);
        return 0;
    }
};

// Turns origin, direction and range into end points, and returns false when there is no usable
// ray. The direction's length does not matter: (0, 0, 5) with a range of 10 ends 10 units along z.
bool RayEnds(const Vector3& origin, const Vector3& direction, float maxDistance, btVector3& from, btVector3& to, float& length) {
    Vector3 d = direction.normalized();
    // Writing the test as !(x > 0) also rejects NaN, which x <= 0 would let through.
    if (d == Vector3::zero || !Mathf::IsFinite(origin) || !(maxDistance > 0.0f)) return false;
    // The default infinite range becomes kFarthest, so the end point stays finite and fractions
    // can be turned back into distances.
    length = std::min(maxDistance, kFarthest);
    from = ToBt(origin);
    to = ToBt(origin + d * length);
    return true;
}

}  // namespace

bool Physics::queriesHitTriggers() {
    Simulation* simulation = CurrentSimulation();
    return simulation && simulation->filter().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (Simulation* simulation = SettingsSimulation()) simulation->filter().queriesHitTriggers = hit;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    Simulation* simulation = PreparedSimulation();
    RayQuery query;
    // On failure the caller's hit is left untouched.
    if (!simulation || !RayEnds(origin, direction, maxDistance, query.from, query.to, query.length)) return false;
    query.filter = MakeFilter(*simulation, layerMask, triggers);
    simulation->world().rayTest(query.from, query.to, query);
    if (query.hits.empty()) return false;
    hit = query.hits.front();
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    Simulation* simulation = PreparedSimulation();
    RayQuery query;
    query.all = true;
    if (!simulation || !RayEnds(origin, direction, maxDistance, query.from, query.to, query.length)) return {};
    query.filter = MakeFilter(*simulation, layerMask, triggers);
    simulation->world().rayTest(query.from, query.to, query);
    // Bullet reports hits in no useful order. The stable sort keeps hits at equal distances in the
    // order they were reported.
    std::stable_sort(query.hits.begin(), query.hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // A member of a local object is not moved implicitly on return, so std::move avoids copying
    // the vector.
    return std::move(query.hits);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    Simulation* simulation = PreparedSimulation();
    btVector3 from, to;
    SweepQuery query;
    if (!simulation || !(radius > 0.0f) || !RayEnds(origin, direction, maxDistance, from, to, query.length)) return false;
    query.filter = MakeFilter(*simulation, layerMask, triggers);
    btSphereShape sphere(radius);
    // A sphere looks the same in every orientation, so both ends use the identity rotation. Since
    // the end points describe the centre, the hit distance is the centre's travel, not the
    // surface's.
    simulation->world().convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to), query);
    if (!query.found) return false;
    hit = query.hit;
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers) {
    Simulation* simulation = PreparedSimulation();
    if (!simulation || !(radius > 0.0f) || !Mathf::IsFinite(position)) return {};
    btSphereShape sphere(radius);
    // The probe lives on the stack and is not added to the world. It only refers to the sphere,
    // which must therefore outlive the test.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    OverlapQuery query;
    query.filter = MakeFilter(*simulation, layerMask, triggers);
    query.probe = &probe;
    // This tests real shapes rather than just bounding boxes. Results come in the order Bullet
    // finds them, not by distance.
    simulation->world().contactTest(&probe, query);
    return std::move(query.found);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The simulation stores whether layers do collide, the opposite sense of this parameter, hence
    // the negation.
    if (Simulation* simulation = SettingsSimulation()) simulation->SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    Simulation* simulation = CurrentSimulation();
    return simulation && !simulation->filter().LayersCollide(layerA, layerB);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    // Null colliders are dropped before the simulation is looked up, so they cause no warning.
    if (!a || !b) return;
    if (Simulation* simulation = SettingsSimulation()) simulation->IgnorePair(*a, *b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    Simulation* simulation = CurrentSimulation();
    // Pairs are looked up by instance ID, so this needs neither a body nor a prepared simulation.
    return simulation && a && b && simulation->filter().PairIgnored(a->GetInstanceID(), b->GetInstanceID());
}

}  // namespace Engine
