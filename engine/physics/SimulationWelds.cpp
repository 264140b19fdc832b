// Welds: a part held shut by a locked hinge cannot move relative to its car, so rather than a
// body of its own pulled back by a constraint every step, its colliders and mass join the
// carrier's compound. Contacts still name the part's own collider and body. The part is a body on
// its joint again as soon as anything lets it, or makes it, move on its own.
#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Simulation.h"
#include "engine/runtime/GameObject.h"

namespace Engine::PhysicsDetail {
namespace {

bool IsAncestor(const Transform* ancestor, const Transform* t) {
    for (const Transform* x = t ? t->parent() : nullptr; x; x = x->parent())
        if (x == ancestor) return true;
    return false;
}

}  // namespace

btTransform BodyRecord::CarriedObjectPose() const {
    const Transform* own = component->transform();
    const Transform* frame = carrier->component->transform();
    if (!IsAncestor(frame, own)) return ToBt(WorldPose(own));
    return carrier->ObjectPose() * ToBt(PoseInFrame(own, frame));
}

// Shut at the angle it was made at, unbreakable, not touching its carrier: a dynamic part right
// below its carrier in the hierarchy, with no other joint and no wheel of its own.
bool Simulation::Weldable(const JointRecord& record) const {
    const HingeJoint& hinge = *record.component;
    const BodyRecord* part = record.a;
    const BodyRecord* carrier = record.b;
    if (record.broken || !part || !carrier || part == carrier || !part->body || !carrier->body || carrier->carrier) return false;
    if (!hinge.useLimits() || hinge.limits().min != 0.0f || hinge.limits().max != 0.0f) return false;
    if (std::isfinite(hinge.breakForce()) || hinge.enableCollision()) return false;
    const Rigidbody& rb = *part->component;
    if (rb.isKinematic() || rb.constraints() != RigidbodyConstraintsNone || !rb.useGravity()) return false;
    if (!part->welded.empty() || NearestBody(rb.transform()->parent()) != carrier) return false;
    for (auto& other : joints_)
        if (other.get() != &record && (other->a == part || other->b == part)) return false;
    for (auto& collider : colliders_) {
        if (!collider->wheel) continue;
        BodyRecord* nearest = nullptr;
        NearestBody(collider->component->transform(), &nearest);
        if (nearest == part) return false;
    }
    return true;
}

void Simulation::Weld(JointRecord& record) {
    if (record.welded) return;
    BodyRecord& part = *record.a;
    BodyRecord& carrier = *record.b;
    DropJoint(record);
    RemoveFromWorld(part);
    part.carrier = &carrier;
    carrier.welded.push_back(&part);
    carrier.dirty = true;
    record.welded = true;
    topologyDirty_ = true;  // the part's colliders move to the carrier
}

void Simulation::Unweld(JointRecord& record) {
    if (!record.welded) return;
    record.welded = false;
    record.dirty = true;  // a constraint again, about the frames it was made with
    BodyRecord& part = *record.a;
    BodyRecord* carrier = part.carrier;
    if (!carrier) return;
    // Where the carrier holds it and how fast it carries it.
    const btTransform pose = part.BodyPoseFor(part.CarriedObjectPose());
    part.body->setWorldTransform(pose);
    part.body->setInterpolationWorldTransform(pose);
    part.previousPose = pose;
    part.goodPose = pose;
    part.body->setLinearVelocity(carrier->PointVelocity(pose.getOrigin()));
    part.body->setAngularVelocity(carrier->body->getAngularVelocity());
    part.carrier = nullptr;
    std::erase(carrier->welded, &part);
    carrier->dirty = true;
    part.dirty = true;
    topologyDirty_ = true;
}

void Simulation::Unweld(BodyRecord& part) {
    for (auto& joint : joints_)
        if (joint->welded && joint->a == &part) Unweld(*joint);
}

void Simulation::RecheckWeld(BodyRecord& part) {
    for (auto& joint : joints_)
        if (joint->welded && joint->a == &part && !Weldable(*joint)) Unweld(*joint);
}

void Simulation::UnweldMovedParts() {
    for (auto& joint : joints_)
        if (joint->welded && !Weldable(*joint)) Unweld(*joint);
}

void Simulation::UnweldPartsOf(BodyRecord& carrier) {
    for (auto& joint : joints_)
        if (joint->welded && joint->b == &carrier) Unweld(*joint);
}

}  // namespace Engine::PhysicsDetail
