/*
 * Ties the engine's colliders, bodies and joints to one Bullet world through heap-allocated
 * records. Adding a component makes a record and leaves the Bullet side to be built later from the
 * dirty flags; removing one detaches it from everything that refers to it before the record goes.
 * Lookups run the other way, from a Bullet object's user pointer through ObjectOwner to a record.
 * Filter changes take the affected objects out of the world and put them back, so their pairs are
 * judged afresh. Construction also replaces Bullet's global friction and restitution callbacks,
 * which destruction restores.
 */
#include "engine/physics/Simulation.h"

#include <algorithm>
#include <cstring>

#include "engine/physics/BulletMath.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/runtime/GameObject.h"

namespace Engine::PhysicsDetail {
namespace {

Simulation* g_scene = nullptr;
// What the global callbacks were before this simulation took them over; the destructor puts them
// back.
CalculateCombinedCallback g_previousFriction = nullptr;
CalculateCombinedCallback g_previousRestitution = nullptr;

// Of two touching surfaces the average friction and the larger bounciness apply.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar LargerRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRestitution(), b->getRestitution());
}

// Contacts are kept and foreseen within a fixed 3 cm rather than a share of each body's size
// (5 cm for a car): a car's hull then tests far fewer of the arena's triangles every step, while
// cars pushing each other still keep their contact from step to step.
class Dispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    // The base call sets a threshold from the two shapes, so the fixed one must be written after
    // it.
    btPersistentManifold* getNewManifold(const btCollisionObject* body0, const btCollisionObject* body1) override {
        btPersistentManifold* manifold = btCollisionDispatcher::getNewManifold(body0, body1);
        manifold->setContactBreakingThreshold(kContactBreakingThreshold);
        return manifold;
    }

private:
    static constexpr btScalar kContactBreakingThreshold = 0.03f;
};

// Destroys the record along with its list entry. The rest keep their order, which the simulation's
// repeatability rests on; a record not in the list is ignored.
template <class T, class R>
void EraseRecord(std::vector<std::unique_ptr<T>>& list, R* record) {
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == record; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

Simulation* CurrentSimulation() { return g_scene; }

// A wheel has no shape to overlap with, so it does not count as a trigger even when flagged as
// one.
bool ColliderRecord::trigger() const { return component->isTrigger() && !wheel; }

// Bullet's origin is the centre of mass, so the rotated offset is taken off to get the object's
// origin. With com (0, 0.5, 0) and no rotation, a body at y = 2 belongs to an object at y = 1.5.
// Unless the part is carried, the Bullet body must already exist.
btTransform BodyRecord::ObjectPose() const {
    if (carrier) return CarriedObjectPose();
    const btTransform& t = body->getWorldTransform();
    return btTransform(t.getBasis(), t.getOrigin() - t.getBasis() * ToBt(com));
}

// The inverse of ObjectPose for a body that is not carried: the rotation is shared and the rotated
// centre of mass is added back.
btTransform BodyRecord::BodyPoseFor(const btTransform& objectPose) const {
    return btTransform(objectPose.getBasis(), objectPose.getOrigin() + objectPose.getBasis() * ToBt(com));
}

// Linear velocity plus spin times the arm from the centre of mass, with the arm in world axes.
// Spinning at 2 rad/s about Y, a point 1 m along X adds 2 m/s towards -Z.
btVector3 BodyRecord::PointVelocity(const btVector3& worldPoint) const {
    if (carrier) return carrier->PointVelocity(worldPoint);
    return body->getVelocityInLocalPoint(worldPoint - body->getCenterOfMassPosition());
}

// The world keeps raw pointers to the parts made before it. Members are destroyed in reverse order
// of declaration, so the world goes first; keep that order in the header.
Simulation::Simulation()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<Dispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get())),
      overlapFilter_(CollisionFilter::MakeOverlapFilter()) {
    boxMeshCulling_ = InstallBoxTriangleCulling(*dispatcher_);
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Only moving objects get new boxes each step: scenery sleeps and is re-boxed when code moves
    // it (PlaceStatic), so the broadphase can keep it in its fixed tree.
    world_->setForceUpdateAllAabbs(false);
    world_->getPairCache()->setOverlapFilterCallback(overlapFilter_.get());
    CollisionFilter::InstallShapePairHooks();
    // Save the old callbacks before overwriting them, or the destructor would have nothing to
    // restore.
    g_previousFriction = gCalculateCombinedFrictionCallback;
    g_previousRestitution = gCalculateCombinedRestitutionCallback;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &LargerRestitution;
    g_scene = this;
}

// The records are declared after the world and so die before it; their objects must leave the
// world here. Joints go first because constraints refer to bodies. Clearing each record_ makes a
// later Remove by the component return at once.
Simulation::~Simulation() {
    for (auto& joint : joints_) {
        DropJoint(*joint);
        joint->component->record_ = nullptr;
    }
    for (auto& record : colliders_) {
        RemoveFromWorld(*record);
        record->component->record_ = nullptr;
    }
    for (auto& record : bodies_) {
        RemoveFromWorld(*record);
        record->component->record_ = nullptr;
    }
    // The globals are restored only by the simulation that is still current.
    if (g_scene == this) {
        g_scene = nullptr;
        CollisionFilter::RemoveShapePairHooks();
        gCalculateCombinedFrictionCallback = g_previousFriction;
        gCalculateCombinedRestitutionCallback = g_previousRestitution;
    }
}

// ---- registration ----

void Simulation::Add(Collider& collider) {
    if (collider.record_) return;
    auto record = std::make_unique<ColliderRecord>();
    record->component = &collider;
    record->wheel = dynamic_cast<WheelCollider*>(&collider);
    record->id = collider.GetInstanceID();
    // The owner's address ends up in Bullet user pointers. It stays valid when the list grows,
    // because only the unique_ptr moves, not the record.
    record->owner.collider = record.get();
    collider.record_ = record.get();
    colliders_.push_back(std::move(record));
    topologyDirty_ = true;
}

void Simulation::Remove(Collider& collider) {
    ColliderRecord* record = collider.record_;
    if (!record) return;
    Attach(*record, nullptr);
    RemoveFromWorld(*record);
    collider.record_ = nullptr;
    // A body's compound may still hold the shape until its rebuild in the next Prepare.
    auto it = std::find_if(colliders_.begin(), colliders_.end(), [&](auto& p) { return p.get() == record; });
    // The move leaves an empty slot for erase to close, while the record and its shape live on in
    // the graveyard.
    graveyard_.push_back(std::move(*it));
    colliders_.erase(it);
}

void Simulation::Add(Rigidbody& body) {
    if (body.record_) return;
    auto record = std::make_unique<BodyRecord>();
    record->component = &body;
    record->owner.body = record.get();
    body.record_ = record.get();
    bodies_.push_back(std::move(record));
    topologyDirty_ = true;
}

void Simulation::Remove(Rigidbody& body) {
    BodyRecord* record = body.record_;
    if (!record) return;
    // Welds are undone first, while this record and the records on the other side of each weld are
    // all still valid.
    Unweld(*record);
    UnweldPartsOf(*record);
    for (auto& collider : colliders_)
        if (collider->weldedPart == record) collider->weldedPart = nullptr;
    for (auto& joint : joints_)
        if (joint->a == record || joint->b == record) {
            DropJoint(*joint);
            joint->dirty = true;
            if (joint->b == record) joint->framed = false;  // its frame was in the body's space
        }
    if (record->body) {
        // Read the velocities before the Bullet body goes, so a body that is enabled again carries
        // on with them.
        body.velocity_ = FromBt(record->body->getLinearVelocity());
        body.angularVelocity_ = FromBt(record->body->getAngularVelocity());
    }
    for (auto* list : {&record->children, &record->triggers, &record->wheels})
        for (ColliderRecord* c : *list) {
            // The colliders outlive the body. Without a body and marked dirty, they wait for the
            // topology pass to find them another body or leave them as scenery.
            c->body = nullptr;
            c->dirty = true;
        }
    record->children.clear();
    record->triggers.clear();
    record->wheels.clear();
    // The Bullet body must be out of the world before EraseRecord frees it and its compound.
    RemoveFromWorld(*record);
    body.record_ = nullptr;
    EraseRecord(bodies_, record);
    topologyDirty_ = true;
}

// A JointRecord starts out dirty, which is what marks it for building; topologyDirty_ is left
// alone.
void Simulation::Add(HingeJoint& joint) {
    if (joint.record_) return;
    auto record = std::make_unique<JointRecord>();
    record->component = &joint;
    joint.record_ = record.get();
    joints_.push_back(std::move(record));
}

void Simulation::Remove(HingeJoint& joint) {
    JointRecord* record = joint.record_;
    if (!record) return;
    Unweld(*record);
    DropJoint(*record);
    joint.record_ = nullptr;
    EraseRecord(joints_, record);
}

// The body is marked too, since its compound holds this shape and its mass properties follow from
// its colliders.
void Simulation::ShapeChanged(ColliderRecord& record) {
    record.dirty = true;
    if (record.body) record.body->dirty = true;
}

void Simulation::TriggerChanged(ColliderRecord& record) {
    // A trigger leaves its body's compound for an object of its own, and back.
    BodyRecord* body = record.body;
    Attach(record, nullptr);
    Attach(record, body);
    record.dirty = true;
}

// A collider inside a compound has no object of its own to write to, so its body is marked for a
// rebuild.
void Simulation::MaterialChanged(ColliderRecord& record) {
    if (record.object) {
        record.object->setFriction(record.component->material().friction);
        record.object->setRestitution(record.component->material().bounciness);
    }
    if (record.body) record.body->dirty = true;
}

// ---- lookups ----

ColliderRecord* Simulation::ColliderOf(const btCollisionObject* object, int childIndex) {
    // An object without an owner gives null. A collider's own object ignores childIndex; for a
    // body the index must follow the order of the compound's children, and one out of range, such
    // as -1, gives null.
    auto* owner = static_cast<const ObjectOwner*>(object->getUserPointer());
    if (!owner) return nullptr;
    if (owner->collider) return owner->collider;
    const auto& children = owner->body->children;
    if (childIndex < 0 || childIndex >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<size_t>(childIndex)];
}

BodyRecord* Simulation::BodyOf(const btCollisionObject* object) {
    auto* owner = static_cast<const ObjectOwner*>(object->getUserPointer());
    if (!owner) return nullptr;
    // A trigger's object leads to the body it is attached to, and static scenery to null.
    return owner->body ? owner->body : owner->collider->body;
}

void Simulation::RefreshPairs(const ColliderRecord* a, const ColliderRecord* b) {
    for (const ColliderRecord* record : {a, b}) {
        if (!record) continue;
        if (record->object && record->object->getBroadphaseHandle()) {
            // Pairs the broadphase turned down are only asked again when the object re-enters it.
            btCollisionObject* object = record->object.get();
            // Group and mask live in the broadphase handle, which removal destroys, so they are
            // read first.
            int group = object->getBroadphaseHandle()->m_collisionFilterGroup;
            int mask = object->getBroadphaseHandle()->m_collisionFilterMask;
            world_->removeCollisionObject(object);
            world_->addCollisionObject(object, group, mask);
        } else if (record->body && record->body->inWorld) {
            Reinsert(*record->body);
        }
    }
}

void Simulation::RefreshAllPairs() {
    // Only colliders with their own object are taken here; bodies follow once each, instead of
    // once per compound child.
    for (auto& record : colliders_)
        if (record->object) RefreshPairs(record.get(), nullptr);
    for (auto& body : bodies_)
        if (body->inWorld) Reinsert(*body);
}

void Simulation::IgnorePair(Collider& a, Collider& b, bool ignore) {
    // Refreshing is costly, so an unchanged setting stops here. The filter goes by instance ID, so
    // the choice is stored even for a collider without a record, which RefreshPairs skips.
    if (filter_.PairIgnored(a.GetInstanceID(), b.GetInstanceID()) == ignore) return;
    filter_.SetPairIgnored(a.GetInstanceID(), b.GetInstanceID(), ignore);
    RefreshPairs(a.record_, b.record_);
}

void Simulation::SetLayersCollide(int a, int b, bool collide) {
    if (filter_.LayersCollide(a, b) == collide) return;
    filter_.SetLayersCollide(a, b, collide);
    RefreshAllPairs();
}

bool Simulation::HasInterpolatedBodies() const {
    for (auto& record : bodies_)
        if (record->component->interpolation() == RigidbodyInterpolation::Interpolate) return true;
    return false;
}

Vector3 Simulation::gravity() const { return FromBt(world_->getGravity()); }

void Simulation::SetGravity(const Vector3& gravity) {
    world_->setGravity(ToBt(gravity));
    // Bullet stores gravity on each body as well as on the world, so the bodies already built need
    // their motion settings applied again.
    for (auto& body : bodies_)
        if (body->body) ApplyMotionSettings(*body);
}

// Folds raw float bits in registration order, so the smallest difference between two runs shows,
// even 0 against -0. Welded parts are left out because their motion is the carrier's.
uint64_t Simulation::StateHash() const {
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&](const btVector3& v) {
        for (int i = 0; i < 3; ++i) {
            float f = v[i];
            uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            hash = (hash ^ bits) * 1099511628211ull;
        }
    };
    for (auto& record : bodies_) {
        if (!record->body || record->carrier) continue;
        const btTransform& t = record->body->getWorldTransform();
        btQuaternion q = t.getRotation();
        mix(t.getOrigin());
        // `mix` reads three components, so the quaternion goes in as x, y, z and then w padded
        // with zeros.
        mix(btVector3(q.x(), q.y(), q.z()));
        mix(btVector3(q.w(), 0, 0));
        mix(record->body->getLinearVelocity());
        mix(record->body->getAngularVelocity());
    }
    return hash;
}

}  // namespace Engine::PhysicsDetail
