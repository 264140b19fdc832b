// Who belongs to which body, and the Bullet shapes and objects that follow from it.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Simulation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeFactory.h"
#include "engine/physics/WheelCollider.h"
#include "engine/runtime/GameObject.h"

namespace Engine::PhysicsDetail {
namespace {

// A body has to stay under both speeds before Bullet lets it fall asleep.
constexpr float kSleepLinear = 0.05f;   // m/s
constexpr float kSleepAngular = 0.05f;  // rad/s

// Per-axis factor: 0 on frozen axes.
btVector3 Factors(int constraints, int firstBit) {
    // The three flags for x, y and z sit in consecutive bits from firstBit. With only the second
    // one set the result is (1, 0, 1).
    return {constraints & (firstBit << 0) ? 0.0f : 1.0f, constraints & (firstBit << 1) ? 0.0f : 1.0f,
            constraints & (firstBit << 2) ? 0.0f : 1.0f};
}

// The engine's drag (velocity shrinks by 1 / (1 + drag·dt) per step) as Bullet's damping
// (velocity shrinks by (1 − damping)^dt).
float BulletDamping(float drag, float dt) {
    if (drag <= 0.0f) return 0.0f;
    // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. Drag 1 at dt 0.02 gives d = 1 - 1.02^-50,
    // about 0.63, and 0.37^0.02 is again about 1 / 1.02. The step must be above zero, as it
    // divides.
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

// Walks up the parents to the first body that is not carried by another. The optional part
// receives the first body met, carried or not: for a collider on a door welded to a car, part is
// the door and the result is the car.
BodyRecord* Simulation::NearestBody(const Transform* t, BodyRecord** part) {
    if (part) *part = nullptr;
    for (; t; t = t->parent()) {
        Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>();
        // A Rigidbody without a record is passed over, so its colliders go to the next body up.
        if (!body || !body->record_) continue;
        if (part && !*part) *part = body->record_;
        if (!body->record_->carrier) return body->record_;
    }
    return nullptr;
}

// Parts that moved are unwelded first, because NearestBody decides by the carrier links.
void Simulation::ResolveTopology() {
    UnweldMovedParts();
    for (auto& record : colliders_) {
        BodyRecord* part = nullptr;
        BodyRecord* body = NearestBody(record->component->transform(), &part);
        if (body != record->body) Attach(*record, body);
        // Null when the collider belongs directly to the simulated body, so the mass shares in
        // ApplyMassProperties fall to that body.
        if (BodyRecord* welded = part != body ? part : nullptr; welded != record->weldedPart) {
            record->weldedPart = welded;
            if (body) body->dirty = true;  // same body, other mass share
        }
        // The parent chain is kept for Prepare, which compares it after reparenting to find out
        // whether ownership may have changed.
        record->chain.Capture(record->component->transform());
    }
    topologyDirty_ = false;
}

// A null body turns the collider into static scenery. Both the old and the new body are marked for
// rebuilding, because each has its compound, centre of mass and inertia to work out again.
void Simulation::Attach(ColliderRecord& record, BodyRecord* body) {
    if (BodyRecord* old = record.body) {
        // Erased from all three lists, since the collider may have become a trigger, or ceased to
        // be one, after it was listed.
        for (auto* list : {&old->children, &old->triggers, &old->wheels}) std::erase(*list, &record);
        old->dirty = true;
    }
    record.body = body;
    record.dirty = true;
    if (!body) return;
    if (record.wheel) body->wheels.push_back(&record);
    else if (record.trigger()) body->triggers.push_back(&record);
    else body->children.push_back(&record);
    body->dirty = true;
}

void Simulation::RemoveFromWorld(ColliderRecord& record) {
    // The broadphase handle exists while the object is in the world, so repeated calls do nothing.
    if (record.object && record.object->getBroadphaseHandle()) world_->removeCollisionObject(record.object.get());
}

void Simulation::RemoveFromWorld(BodyRecord& record) {
    if (record.inWorld) world_->removeRigidBody(record.body.get());
    record.inWorld = false;
}

// The collider's own shape, and its own object when it is static scenery or a trigger.
void Simulation::RebuildCollider(ColliderRecord& record) {
    record.dirty = false;
    if (record.wheel) return;
    // The world holds a raw pointer to the object, so it has to leave the world before it is
    // destroyed.
    RemoveFromWorld(record);
    record.object.reset();
    Transform* t = record.component->transform();
    record.version = t->version();
    // An attached collider is posed relative to its body's object, a static one in the world. For
    // scenery, localPose is therefore a world pose.
    Pose pose = record.body ? PoseInFrame(t, record.body->component->transform()) : WorldPose(t);
    // Scale is baked into the shape; PlaceStatic compares with this to tell a move from a resize.
    record.builtScale = pose.scale;
    if (!BuildShape(record.component->Shape(), pose.scale, record.body != nullptr, record, record.offset)) return;
    record.shapeSerial = ++shapesBuilt_;
    record.shape->setUserPointer(&record);
    record.localPose = ToBt(pose) * record.offset;
    if (record.body && !record.trigger()) return;  // a compound child: the body places it

    record.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *record.object;
    object.setCollisionShape(record.shape.get());
    // Collision objects and rigid bodies carry an owner in their user pointer, while shapes carry
    // their ColliderRecord, so the two must not be read as the same type.
    object.setUserPointer(&record.owner);
    object.setFriction(record.component->material().friction);
    object.setRestitution(record.component->material().bounciness);
    int flags = object.getCollisionFlags();
    // Overlaps are still found, but nothing is pushed.
    if (record.trigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (record.body) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // Kept awake because Bullet skips pairs in which both sides are inactive; a sleeping body
        // inside the trigger would otherwise stop being tested.
        object.setActivationState(DISABLE_DEACTIVATION);
        // The body may not have been built yet. The pose is then provisional until
        // PlaceAttachedTriggers sets it in the step.
        object.setWorldTransform(record.body->body ? record.body->ObjectPose() * record.localPose : record.localPose);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        // Scenery counts as asleep, so a body sleeping on it costs no contact tests.
        object.setActivationState(ISLAND_SLEEPING);
        object.setWorldTransform(record.localPose);
    }
    object.setCollisionFlags(flags);
    // Added last, as Bullet takes the broadphase box from the shape and pose at this moment.
    world_->addCollisionObject(&object);
}

void Simulation::PlaceStatic(ColliderRecord& record) {
    Transform* t = record.component->transform();
    // Noted before the checks, so a non-finite pose is ignored until the object moves again
    // instead of being retried on each step.
    record.version = t->version();
    Pose pose = WorldPose(t);
    if (!Mathf::IsFinite(pose.position) || !Mathf::IsFinite(pose.rotation)) return;
    if (!(pose.scale == record.builtScale)) {
        RebuildCollider(record);
        return;
    }
    if (!record.object) return;
    record.localPose = ToBt(pose) * record.offset;
    record.object->setWorldTransform(record.localPose);
    world_->updateSingleAabb(record.object.get());
}

// The compound of the body's colliders, its centre of mass and inertia, keeping the object's pose.
void Simulation::RebuildBody(BodyRecord& record) {
    record.dirty = false;
    if (record.carrier) return;  // its carrier simulates it
    Rigidbody& rb = *record.component;
    Transform* t = rb.transform();
    // If the object has not been moved since the last record, the simulated pose is the more exact
    // one and is kept. Otherwise the transform wins. ObjectPose depends on com, so it has to be
    // read before com changes below.
    const bool placed = record.body && record.version == t->version();
    btTransform objectPose = placed ? record.ObjectPose() : ToBt(WorldPose(t));
    const Vector3 oldCom = record.com;

    // Shapes come first, since the centre of mass needs their volumes and boxes.
    for (ColliderRecord* child : record.children)
        if (child->dirty || !child->shape) RebuildCollider(*child);
    for (ColliderRecord* trigger : record.triggers)
        if (trigger->dirty) RebuildCollider(*trigger);

    // Automatic centre of mass: the volume-weighted centre of the shapes.
    float volume = 0.0f;
    btVector3 centroid(0, 0, 0);
    for (ColliderRecord* child : record.children)
        if (child->shape) {
            float v = std::max(child->volume, 1e-6f);
            btVector3 lo, hi;
            child->shape->getAabb(child->localPose, lo, hi);
            // The middle of the bounding box stands for the shape's centre. Volume 1 at x = 0 and
            // volume 3 at x = 4 put the centre at 12 / 4 = 3. The small floor on volume lets flat
            // shapes count.
            centroid += (lo + hi) * 0.5f * v;
            volume += v;
        }
    // A centre set by code wins over the computed one. Without either, the object's origin is
    // used.
    record.com = rb.centerOfMassSet_ ? rb.centerOfMass_ : (volume > 0.0f ? FromBt(centroid / volume) : Vector3::zero);

    record.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(record.children.size()));
    btTransform toCom(btQuaternion::getIdentity(), -ToBt(record.com));
    std::vector<ColliderRecord*> built;
    for (ColliderRecord* child : record.children) {
        if (!child->shape) continue;
        child->childIndex = record.compound->getNumChildShapes();
        record.compound->addChildShape(toCom * child->localPose, child->shape.get());
        built.push_back(child);
    }
    // Children without a shape (an empty mesh) stay attached but out of the compound.
    for (ColliderRecord* child : record.children)
        if (!child->shape) built.push_back(child);
    // Shaped children now come first and in compound order, so children[i] and compound child i
    // are the same collider. Shapeless ones follow at the end.
    record.children = std::move(built);
    // A body without usable colliders still needs a shape for Bullet to simulate it.
    if (!record.emptyShape) record.emptyShape = std::make_unique<btEmptyShape>();
    btCollisionShape* shape = record.compound->getNumChildShapes() > 0 ? static_cast<btCollisionShape*>(record.compound.get())
                                                                       : record.emptyShape.get();

    if (!record.body) {
        // No motion state is given, because poses are passed in and out by hand. Inertia follows
        // in ApplyMassProperties.
        btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, shape);
        record.body = std::make_unique<btRigidBody>(info);
        record.body->setUserPointer(&record.owner);
        record.body->setLinearVelocity(ToBt(rb.velocity_));
        record.body->setAngularVelocity(ToBt(rb.angularVelocity_));
        record.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    } else {
        record.body->setCollisionShape(shape);
        // The velocity was of the old centre of mass.
        btVector3 shift = objectPose.getBasis() * ToBt(record.com - oldCom);
        record.body->setLinearVelocity(record.body->getLinearVelocity() + record.body->getAngularVelocity().cross(shift));
    }
    btTransform pose = record.BodyPoseFor(objectPose);
    record.body->setWorldTransform(pose);
    // All stored poses are reset together. An old one would refer to the former centre of mass and
    // show the rebuild as movement.
    record.body->setInterpolationWorldTransform(pose);
    record.previousPose = pose;
    record.goodPose = pose;
    // Mass and flags are set before the body is added, because Bullet picks its collision group
    // from them on insertion.
    ApplyMassProperties(record);
    ApplyMotionSettings(record);
    if (!record.inWorld) {
        world_->addRigidBody(record.body.get());
        record.inWorld = true;
    } else {
        // Cached contact data belongs to the old shape, so it is dropped and the pairs start
        // afresh.
        world_->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(record.body->getBroadphaseHandle(), dispatcher_.get());
        world_->updateSingleAabb(record.body.get());
    }
    // Constraint frames are relative to the centre of mass, so joints on this body are built
    // again. Prepare does that after the bodies.
    for (auto& joint : joints_)
        if (joint->a == &record || joint->b == &record) joint->dirty = true;
    RecordVersions(record);
}

void Simulation::ApplyMassProperties(BodyRecord& record) {
    // A welded part has no mass of its own in Bullet; a change to it alters the carrier's total.
    if (record.carrier) return ApplyMassProperties(*record.carrier);
    Rigidbody& rb = *record.component;
    // Each body's mass (the record's own, and each welded part's) shared by volume among its own
    // colliders; each child's principal inertia turned into the body's axes and moved to the
    // centre of mass (parallel axes). Bullet keeps a diagonal tensor: cross terms drop.
    auto ownerOf = [&](const ColliderRecord* child) { return child->weldedPart ? child->weldedPart : &record; };
    auto massOf = [](const BodyRecord* owner) { return std::max(owner->component->mass_, 1e-7f); };
    auto volumeOf = [&](const BodyRecord* owner) {
        float volume = 0.0f;
        for (ColliderRecord* child : record.children)
            if (child->shape && ownerOf(child) == owner) volume += std::max(child->volume, 1e-6f);
        return volume;
    };
    float mass = massOf(&record);
    const float volume = volumeOf(&record);
    btVector3 inertia(0, 0, 0);
    btVector3 com = ToBt(record.com);
    // A part's mass counts even if it has no shapes, though inertia comes from shapes alone.
    for (BodyRecord* part : record.welded) mass += massOf(part);
    for (ColliderRecord* child : record.children) {
        if (!child->shape) continue;
        const BodyRecord* owner = ownerOf(child);
        // A 10 kg body with colliders of volume 1 and 3 gives them 2.5 and 7.5 kg. Welded parts
        // divide their own mass the same way, so a heavy part stays heavy where it sits.
        float m = massOf(owner) * std::max(child->volume, 1e-6f) / (owner == &record ? volume : volumeOf(owner));
        btVector3 local;
        child->shape->calculateLocalInertia(m, local);
        const btMatrix3x3& basis = child->localPose.getBasis();
        btVector3 lo, hi;
        child->shape->getAabb(child->localPose, lo, hi);
        btVector3 d = (lo + hi) * 0.5f - com;
        for (int k = 0; k < 3; ++k) {
            btVector3 row = basis.getRow(k);
            // The diagonal of the rotated tensor: squared entries of the basis row weight the
            // principal values. A quarter turn about z thus swaps the x and y inertia.
            inertia[k] += row.x() * row.x() * local.x() + row.y() * row.y() * local.y() + row.z() * row.z() * local.z();
            // Distance from the axis adds inertia: 2 kg lying 3 m away along x adds nothing about
            // x and 18 about y and z.
            inertia[k] += m * (d.length2() - d[k] * d[k]);
        }
    }
    // A solid sphere 1 m across has 0.4 * m * 0.5^2 = 0.1 * m about each axis. It stands in when
    // the body has no shapes of its own.
    if (volume <= 0.0f) inertia += btVector3(0.1f, 0.1f, 0.1f) * massOf(&record);  // a 1 m sphere
    // Bullet reads an inertia of zero as infinite, which would lock that axis, so a floor scaled
    // by mass is kept.
    inertia.setMax(btVector3(1e-6f, 1e-6f, 1e-6f) * mass);
    record.localInertia = inertia;
    record.carriedMass = mass;
    // Zero mass makes the body immovable to contacts; carriedMass still holds the real figure.
    if (rb.isKinematic_) record.body->setMassProps(0.0f, btVector3(0, 0, 0));
    else record.body->setMassProps(mass, inertia);
    record.body->updateInertiaTensor();
}

// Needs an existing Bullet body. It can be called repeatedly, since each setting is written from
// the component, including those being switched off.
void Simulation::ApplyMotionSettings(BodyRecord& record) {
    Rigidbody& rb = *record.component;
    btRigidBody& body = *record.body;
    int flags = body.getCollisionFlags();
    if (rb.isKinematic_) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
        // Forced because setActivationState does not leave DISABLE_DEACTIVATION, so a body that
        // stopped being kinematic could never sleep.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    }
    body.setCollisionFlags(flags);
    int bodyFlags = body.getFlags();
    if (rb.useGravity_) {
        body.setFlags(bodyFlags & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world_->getGravity());
    } else {
        body.setFlags(bodyFlags | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // Remembers which step length the damping belongs to; Step compares it and calls again on a
    // change.
    record.dampingStep = lastStep_;
    body.setDamping(BulletDamping(rb.drag_, lastStep_), BulletDamping(rb.angularDrag_, lastStep_));
    body.setLinearFactor(Factors(rb.constraints_, FreezePositionX));
    body.setAngularFactor(Factors(rb.constraints_, FreezeRotationX));
    float friction = 0.0f;
    int count = 0;
    for (ColliderRecord* child : record.children) {
        friction += child->component->material().friction;
        ++count;
    }
    // The compound has one friction value, so the colliders are averaged: 0.2 and 0.6 give 0.4.
    // Triggers are not counted. Bounciness below takes the largest instead, so one bouncy collider
    // is enough.
    body.setFriction(count ? friction / static_cast<float>(count) : PhysicMaterial{}.friction);
    float bounce = 0.0f;
    for (ColliderRecord* child : record.children) bounce = std::max(bounce, child->component->material().bounciness);
    body.setRestitution(bounce);
}

// Bullet chooses the collision group when a body is added, so a switch between kinematic and
// dynamic needs a removal and a fresh insertion.
void Simulation::Reinsert(BodyRecord& record) {
    if (!record.body) return;
    ApplyMassProperties(record);
    ApplyMotionSettings(record);
    if (!record.inWorld) return;
    world_->removeRigidBody(record.body.get());
    world_->addRigidBody(record.body.get());
    // addRigidBody gives every non-static body the world's gravity.
    ApplyMotionSettings(record);
}

// The new value is not stored in the record, because record.com must match the Bullet body until
// RebuildBody has used the old one to keep the object's pose and correct the velocity.
void Simulation::SetCenterOfMass(BodyRecord& record, const Vector3& com) {
    if (com == record.com && !record.dirty) return;
    record.dirty = true;
}

// Setting the interpolation transform and previousPose too means that neither Bullet nor ShownPose
// sees a sweep across the gap. Velocity is kept, but pending targets are dropped.
void Simulation::Teleport(BodyRecord& record, const btTransform& objectPose) {
    btTransform pose = record.BodyPoseFor(objectPose);
    record.body->setWorldTransform(pose);
    record.body->setInterpolationWorldTransform(pose);
    record.previousPose = pose;
    record.hasTargetPosition = record.hasTargetRotation = false;
    if (record.inWorld) world_->updateSingleAabb(record.body.get());
    // A sleeping body moved into the air would otherwise hang there.
    if (!record.component->isKinematic_) record.body->activate(true);
}

}  // namespace Engine::PhysicsDetail
