/*
 * Keeps the joint's settings and passes changes to the simulation that owns the constraint.
 * Changes to anchor, axis or connected body go through Rebuild, while limits and break force go
 * through Retune. Without a simulation or a record the setters just store the value.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/physics/Simulation.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

void HingeJoint::OnEnable() {
    if (auto* simulation = PhysicsDetail::CurrentSimulation()) simulation->Add(*this);
}

void HingeJoint::OnDisable() {
    if (auto* simulation = PhysicsDetail::CurrentSimulation()) simulation->Remove(*this);
}

void HingeJoint::Rebuild() {
    if (auto* simulation = PhysicsDetail::CurrentSimulation(); simulation && record_) simulation->JointMoved(*record_);
}

void HingeJoint::Retune() {
    if (auto* simulation = PhysicsDetail::CurrentSimulation(); simulation && record_) simulation->TuneJoint(*record_);
}

void HingeJoint::SetConnectedBody(Rigidbody* body) {
    connectedBody_.Reset(body);
    Rebuild();
}

void HingeJoint::SetAnchor(const Vector3& anchor) {
    anchor_ = anchor;
    Rebuild();
}

void HingeJoint::SetAxis(const Vector3& axis) {
    axis_ = axis;
    Rebuild();
}

void HingeJoint::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    if (auto* simulation = PhysicsDetail::CurrentSimulation(); simulation && record_) simulation->JointChanged(*record_);
}

void HingeJoint::SetLimits(const JointLimits& limits) {
    limits_ = limits;
    Retune();
}

void HingeJoint::SetUseLimits(bool use) {
    useLimits_ = use;
    Retune();
}

void HingeJoint::SetBreakForce(float force) {
    breakForce_ = force;
    Retune();
}

float HingeJoint::angle() const {
    // Without a live constraint the angle reads 0, the same as the rest pose.
    if (!record_ || !record_->constraint) return 0.0f;
    return record_->constraint->getHingeAngle() * Mathf::Rad2Deg;
}

float HingeJoint::velocity() const {
    if (!record_ || !record_->constraint) return 0.0f;
    const btRigidBody& a = *record_->a->body;
    // Bullet's hinge turns about the z axis of its frame, which is column 2; the body's rotation
    // takes it to world space.
    btVector3 axis = a.getWorldTransform().getBasis() * record_->constraint->getAFrame().getBasis().getColumn(2);
    btVector3 spin = a.getAngularVelocity();
    // With no second body the other side is the fixed world, which has no spin. Spins of 3 and 1
    // rad/s about the axis leave 2, about 114.6 degrees per second.
    if (record_->b) spin -= record_->b->body->getAngularVelocity();
    return spin.dot(axis) * Mathf::Rad2Deg;
}

}  // namespace Engine
