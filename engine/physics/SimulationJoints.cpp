// Hinge joints: Bullet constraints built from the components, their springs and their breaking.
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Simulation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/GameObject.h"

namespace Engine::PhysicsDetail {
namespace {

// A frame in a body's object frame, moved to its centre-of-mass frame.
btTransform InBodyFrame(const BodyRecord& body, const btTransform& objectFrame) {
    // Only the origin shifts, since both frames share their axes: a hinge at x = 2 in the object,
    // with the centre of mass at x = 0.5, lands at x = 1.5.
    return btTransform(btQuaternion::getIdentity(), -ToBt(body.com)) * objectFrame;
}

}  // namespace

// A joint whose bodies lack a Bullet body leaves here with no constraint, and that lack, not the
// dirty flag cleared first, makes Prepare call again. A null connected body is fine: the hinge
// then holds to the world.
void Simulation::BuildJoint(JointRecord& record) {
    record.dirty = false;
    DropJoint(record);
    HingeJoint& hinge = *record.component;
    Rigidbody* self = hinge.gameObject()->GetComponent<Rigidbody>();
    Rigidbody* other = hinge.connectedBody();
    record.a = self ? self->record_ : nullptr;
    record.b = other ? other->record_ : nullptr;
    if (!record.a || !record.a->body || (other && (!record.b || !record.b->body))) return;
    if (record.welded) {
        // Still shut where it was made: nothing to build. Otherwise it is built once the part is
        // a body in the world again.
        if (record.framed && Weldable(record)) return;
        Unweld(record);
        return;
    }
    // The frames are captured once. A rebuild after a shape or mass change reuses them, so the
    // hinge keeps its rest angle even if the bodies have swung since.
    const bool fresh = !record.framed;
    if (fresh) {
        Vector3 axis = hinge.transform()->TransformDirection(hinge.axis()).normalized();
        if (axis == Vector3::zero) axis = hinge.transform()->right();
        // Bullet hinges turn about the z column of their frame, and ApplyJointSprings reads the
        // axis back from there. The matrix constructor takes rows, hence the transposed order of
        // x, y and z.
        btVector3 z = ToBt(axis), x, y;
        btPlaneSpace1(z, x, y);
        btTransform world(btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()),
                          ToBt(hinge.transform()->TransformPoint(hinge.anchor())));
        // Kept relative to the object, not the centre of mass, so the frames stay valid when
        // RebuildBody moves that centre. Without a second body, frameB is the world frame itself.
        record.frameA = record.a->ObjectPose().inverse() * world;
        record.frameB = record.b ? record.b->ObjectPose().inverse() * world : world;
        record.framed = true;
    }
    if (fresh && Weldable(record)) {
        Weld(record);
        return;
    }
    btTransform frameA = InBodyFrame(*record.a, record.frameA);
    if (record.b) {
        record.constraint = std::make_unique<btHingeConstraint>(*record.a->body, *record.b->body, frameA,
                                                                InBodyFrame(*record.b, record.frameB), false);
    } else {
        record.constraint = std::make_unique<btHingeConstraint>(*record.a->body, frameA, false);
        // The one-body constructor derives the world side from the body's present pose. Setting
        // the captured frame keeps the anchor in place when the joint is rebuilt later.
        record.constraint->setFrames(frameA, record.frameB);
    }
    record.constraint->setJointFeedback(&record.feedback);
    TuneJoint(record);
    world_->addConstraint(record.constraint.get(), !hinge.enableCollision());
    record.a->body->activate(true);
}

void Simulation::TuneJoint(JointRecord& record) {
    if (record.welded && !Weldable(record)) Unweld(record);
    if (!record.constraint) return;
    const HingeJoint& hinge = *record.component;
    JointLimits limits = hinge.limits();
    if (hinge.useLimits())
        record.constraint->setLimit(limits.min * Mathf::Deg2Rad, limits.max * Mathf::Deg2Rad, 0.9f, 0.3f,
                                    std::clamp(limits.bounciness, 0.0f, 1.0f));
    else
        record.constraint->setLimit(1.0f, -1.0f);  // low above high: free
    float breakForce = hinge.breakForce();
    // Bullet compares impulses, so force is multiplied by the step: 500 at a step of 0.02 gives
    // 10. An infinite or NaN force never breaks, and a negative one counts as zero.
    record.constraint->setBreakingImpulseThreshold(std::isfinite(breakForce) ? std::max(0.0f, breakForce) * lastStep_ : SIMD_INFINITY);
    if (record.a && record.a->body) record.a->body->activate(true);
}

void Simulation::DropJoint(JointRecord& record) {
    if (!record.constraint) return;
    world_->removeConstraint(record.constraint.get());
    record.constraint.reset();
}

// Must run before the world steps, because the torques are used up by that step. With spring 10,
// target 90 degrees, angle 0 and no spin, the torque is 10 * 1.571 = 15.7.
void Simulation::ApplyJointSprings() {
    for (auto& record : joints_) {
        const HingeJoint& hinge = *record->component;
        if (!record->constraint || !hinge.useSpring()) continue;
        btRigidBody& a = *record->a->body;
        btVector3 axis = a.getWorldTransform().getBasis() * record->constraint->getAFrame().getBasis().getColumn(2);
        btVector3 spin = a.getAngularVelocity();
        if (record->b) spin -= record->b->body->getAngularVelocity();
        JointSpring spring = hinge.spring();
        float torque = spring.spring * (spring.targetPosition * Mathf::Deg2Rad - record->constraint->getHingeAngle()) -
                       spring.damper * spin.dot(axis);
        // A NaN would spoil both bodies, and skipping zero lets a spring at rest leave its bodies
        // asleep.
        if (!std::isfinite(torque) || torque == 0.0f) continue;
        a.applyTorque(axis * torque);
        a.activate();
        if (record->b) {
            record->b->body->applyTorque(-axis * torque);
            record->b->body->activate();
        }
    }
}

// Bullet disables a constraint that exceeds its threshold, which is the sign looked for here.
// Listeners are not called yet, as they could change the joint list during the walk; the broken
// flag stops Prepare from rebuilding.
void Simulation::CollectBrokenJoints() {
    for (auto& record : joints_) {
        if (!record->constraint || record->constraint->isEnabled()) continue;
        float force = record->feedback.m_appliedForceBodyA.length();
        DropJoint(*record);
        record->broken = true;
        broken_.push_back({Ref<HingeJoint>(record->component), force});
    }
}

void Simulation::DispatchBrokenJoints() {
    auto broken = std::move(broken_);
    broken_.clear();
    for (const BrokenJoint& event : broken) {
        HingeJoint* hinge = event.joint.Get();
        if (!hinge) continue;
        // Held as references because a listener may add or destroy components, which would upset a
        // walk over the live list.
        std::vector<Ref<Component>> receivers;
        for (auto& c : hinge->gameObject()->components()) receivers.emplace_back(c.get());
        for (auto& ref : receivers) {
            auto* listener = dynamic_cast<JointBreakListener*>(ref.Get());
            if (!listener) continue;
            try {
                listener->OnJointBreak(event.force);
            } catch (const std::exception& e) {
                Debug::LogException(std::runtime_error(std::string("OnJointBreak on '") + ref->name() + "': " + e.what()));
            }
        }
        // Destroyed after the listeners so they can still read the joint, and looked up again
        // because one of them may have destroyed it.
        if (HingeJoint* still = event.joint.Get()) Object::Destroy(still);
    }
}

}  // namespace Engine::PhysicsDetail
