/*
 * Gives game code its handle on a simulated body. Settings are kept in members and pushed to the
 * simulation's record when a Bullet body exists, so they can be set at any time. A body may be
 * welded to a carrier, whose Bullet body then does the moving: reads and forces go through the
 * carrier, while setting a velocity, moving or sleeping first breaks the weld. Vector inputs to
 * motion calls are checked for finiteness before they reach Bullet.
 */
#include "engine/physics/Rigidbody.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Simulation.h"
#include "engine/runtime/GameObject.h"

namespace Engine {

using PhysicsDetail::BodyRecord;
using PhysicsDetail::CurrentSimulation;
using PhysicsDetail::FromBt;
using PhysicsDetail::ToBt;

namespace {

// Speed change below which a force does not wake a sleeping body (numerical noise).
constexpr float kWakeSpeed = 1e-4f;

// Rotates the diagonal local inertia into world axes as R * I * transpose(R). Without rotation,
// inertia (1, 2, 3) turns an angular acceleration of (0, 4, 0) into a torque of (0, 8, 0).
btMatrix3x3 WorldInertia(const btRigidBody& body, const btVector3& local) {
    const btMatrix3x3& r = body.getWorldTransform().getBasis();
    return r.scaled(local) * r.transpose();
}

}  // namespace

void Rigidbody::Awake() {
    // SetMass leaves mass_ alone when it rejects a value. Putting 1 there first means an authored
    // mass of -5 logs a warning and falls back to 1 instead of staying in place.
    SetMass(std::exchange(mass_, 1.0f));
    SetDrag(drag_);
    SetAngularDrag(angularDrag_);
    SetMaxAngularVelocity(maxAngularVelocity_);
    // Only an authored value is applied, because the setter also marks the centre as explicitly
    // chosen.
    if (authoredCenterOfMass_) SetCenterOfMass(*authoredCenterOfMass_);
    if (!authoredConstraints_.empty()) {
        int constraints = RigidbodyConstraintsNone;
        for (RigidbodyConstraints c : authoredConstraints_) constraints |= c;
        SetConstraints(constraints);
    }
}

void Rigidbody::OnEnable() {
    if (auto* simulation = CurrentSimulation()) simulation->Add(*this);
}

void Rigidbody::OnDisable() {
    if (auto* simulation = CurrentSimulation()) simulation->Remove(*this);
}

// Returns the Bullet body that really moves this one: the carrier's when welded, otherwise its
// own. A body still waiting to be built is created through Prepare first, so forces work right
// after enabling. Null means the body is not simulated, and callers must handle that.
btRigidBody* Rigidbody::Live() {
    if (record_ && !record_->body) CurrentSimulation()->Prepare();
    if (!record_) return nullptr;
    return record_->carrier ? record_->carrier->body.get() : record_->body.get();
}

// Ends a weld outright, so that the commands which follow affect this body alone. RecheckWeld
// instead lets the simulation decide whether the weld still holds after a setting changed.
void Rigidbody::MoveOnItsOwn() {
    if (record_ && record_->carrier) CurrentSimulation()->Unweld(*record_);
}

void Rigidbody::RecheckWeld() {
    if (record_ && record_->carrier) CurrentSimulation()->RecheckWeld(*record_);
}

bool Rigidbody::Accepts(const Vector3& v, const char* what) const {
    if (Mathf::IsFinite(v)) return true;
    // One flag covers all kinds of input, so a body logs at most one such warning, even if bad
    // values arrive every step.
    if (!badInputLogged_) {
        badInputLogged_ = true;
        Debug::LogWarning(std::string("Physics: a non-finite ") + what + " given to '" + name() + "' was dropped");
    }
    return false;
}

// ---- settings ----

void Rigidbody::SetMass(float mass) {
    if (!Mathf::IsFinite(mass) || mass <= 0.0f) {
        Debug::LogWarning("Physics: '" + name() + "' needs a positive finite mass");
        return;
    }
    mass_ = mass;
    if (record_ && record_->body) CurrentSimulation()->ApplyMassProperties(*record_);
}

void Rigidbody::SetDrag(float drag) {
    // Negative values become 0, and so does NaN, because the comparison inside std::max then keeps
    // its first argument.
    drag_ = std::max(0.0f, drag);
    if (record_ && record_->body) CurrentSimulation()->ApplyMotionSettings(*record_);
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    if (record_ && record_->body) CurrentSimulation()->ApplyMotionSettings(*record_);
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = std::max(0.0f, radiansPerSecond); }

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    RecheckWeld();
    if (record_ && record_->body) {
        if (kinematic) {
            // The old velocities are cleared so that they do not linger in a body that no longer
            // responds to forces.
            record_->body->setLinearVelocity(btVector3(0, 0, 0));
            record_->body->setAngularVelocity(btVector3(0, 0, 0));
        }
        CurrentSimulation()->Reinsert(*record_);
    }
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    RecheckWeld();
    if (record_ && record_->body) {
        CurrentSimulation()->ApplyMotionSettings(*record_);
        // A sleeping body would otherwise stay where it is and not react to the changed gravity.
        record_->body->activate();
    }
}

void Rigidbody::SetConstraints(int constraints) {
    constraints_ = constraints;
    RecheckWeld();
    if (record_ && record_->body) CurrentSimulation()->ApplyMotionSettings(*record_);
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation interpolation) { interpolation_ = interpolation; }

// An explicit centre wins; otherwise the record's centre is used once there is one.
Vector3 Rigidbody::centerOfMass() const { return centerOfMassSet_ || !record_ ? centerOfMass_ : record_->com; }

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    if (!Accepts(local, "centre of mass")) return;
    centerOfMassSet_ = true;
    centerOfMass_ = local;
    if (record_) CurrentSimulation()->SetCenterOfMass(*record_, local);
}

void Rigidbody::ResetCenterOfMass() {
    centerOfMassSet_ = false;
    // The record is only marked here; no new centre is computed in this call.
    if (record_) record_->dirty = true;
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // A welded body has no motion of its own, so its centre is derived from its object pose rather
    // than read from Bullet.
    if (record_ && record_->carrier) return FromBt(record_->BodyPoseFor(record_->ObjectPose()).getOrigin());
    if (record_ && record_->body) return FromBt(record_->body->getCenterOfMassPosition());
    return transform()->position() + transform()->rotation() * centerOfMass();
}

Vector3 Rigidbody::inertiaTensor() const { return record_ ? FromBt(record_->localInertia) : Vector3::one * (0.1f * mass_); }

// ---- state ----

Vector3 Rigidbody::velocity() const {
    if (!record_ || !record_->body) return velocity_;
    // A welded body's centre also moves because the carrier turns, so the carrier's linear
    // velocity alone would be wrong.
    if (record_->carrier) return GetPointVelocity(worldCenterOfMass());
    return FromBt(record_->body->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!Accepts(velocity, "velocity")) return;
    // Stored even when there is no Bullet body, so that velocity() can return it until one exists.
    velocity_ = velocity;
    MoveOnItsOwn();
    if (!isKinematic_ && Live()) {
        // Bullet does not apply the linear factor to velocities set directly. Multiplying by hand
        // keeps frozen axes still: factor (1, 0, 1) turns (3, 4, 5) into (3, 0, 5). Using
        // record_->body is valid because any weld was ended above.
        record_->body->setLinearVelocity(ToBt(velocity) * record_->body->getLinearFactor());
        record_->body->activate();
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (!record_ || !record_->body) return angularVelocity_;
    const BodyRecord& moving = record_->carrier ? *record_->carrier : *record_;
    return FromBt(moving.body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (!Accepts(angularVelocity, "angular velocity")) return;
    angularVelocity_ = angularVelocity;
    MoveOnItsOwn();
    if (!isKinematic_ && Live()) {
        record_->body->setAngularVelocity(ToBt(angularVelocity) * record_->body->getAngularFactor());
        record_->body->activate();
    }
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (record_ && record_->body) return FromBt(record_->PointVelocity(ToBt(worldPoint)));
    // Velocity of a point on a rigid body: linear velocity plus spin crossed with the offset from
    // the centre of mass.
    return velocity_ + Vector3::Cross(angularVelocity_, worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::GetRelativePointVelocity(const Vector3& localPoint) const {
    return GetPointVelocity(position() + rotation() * localPoint);
}

Vector3 Rigidbody::position() const {
    return record_ && record_->body ? FromBt(record_->ObjectPose().getOrigin()) : transform()->position();
}

Quaternion Rigidbody::rotation() const {
    return record_ && record_->body ? FromBt(record_->ObjectPose().getRotation()) : transform()->rotation();
}

// ---- forces ----

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Pushing at this body's own centre makes the carrier turn as well when that centre is off the
    // carrier's.
    if (record_ && record_->carrier) return AddForceAtPosition(force, worldCenterOfMass(), mode);
    btRigidBody* live = Accepts(force, "force") && !isKinematic_ ? Live() : nullptr;
    if (!live) return;
    btRigidBody& body = *live;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(f); break;
        // Acceleration and VelocityChange ignore mass, so multiplying by it here cancels Bullet's
        // later division.
        case ForceMode::Acceleration: body.applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: body.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body.applyCentralImpulse(f * mass_); break;
    }
    // Force and Impulse are divided by the mass, the other two modes already are free of it. A
    // force of 0.05 on 1000 kg gives 0.00005, below kWakeSpeed, so a sleeping body stays asleep.
    float speedChange = force.magnitude() * (mode == ForceMode::Force || mode == ForceMode::Impulse ? 1.0f / mass_ : 1.0f);
    if (speedChange > kWakeSpeed) body.activate();
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    btRigidBody* live = Accepts(torque, "torque") && !isKinematic_ ? Live() : nullptr;
    if (!live) return;
    btRigidBody& body = *live;
    btVector3 t = ToBt(torque);
    // The mass-independent modes give an angular acceleration or velocity change, which the
    // inertia turns into the matching torque or impulse.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) t = WorldInertia(body, record_->localInertia) * t;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) body.applyTorque(t);
    else body.applyTorqueImpulse(t);
    if (torque.magnitude() > kWakeSpeed) body.activate();
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode) {
    btRigidBody* live = Accepts(force, "force") && Accepts(worldPosition, "force position") && !isKinematic_ ? Live() : nullptr;
    if (!live) return;
    btRigidBody& body = *live;
    btVector3 f = ToBt(force);
    // The arm starts at the centre of the body that really moves, which is the carrier's when
    // welded. An arm of (1, 0, 0) and a force of (0, 0, 10) give a torque of (0, -10, 0).
    btVector3 arm = ToBt(worldPosition) - body.getCenterOfMassPosition();
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass_;
    // Bullet's own off-centre calls scale the turning part by the linear factor: a body frozen in
    // place would not turn. Push and turn separately.
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        body.applyCentralForce(f);
        body.applyTorque(arm.cross(f));
    } else {
        body.applyCentralImpulse(f);
        body.applyTorqueImpulse(arm.cross(f));
    }
    if (f.length() / mass_ > kWakeSpeed) body.activate();
}

// ---- moves and sleep ----

void Rigidbody::MovePosition(const Vector3& position) {
    if (!Accepts(position, "position")) return;
    MoveOnItsOwn();
    // Without a Bullet body the object jumps at once; otherwise the target is left on the record
    // for the simulation to pick up.
    if (!Live()) {
        transform()->SetPosition(position);
        return;
    }
    record_->hasTargetPosition = true;
    record_->targetPosition = ToBt(position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!Mathf::IsFinite(rotation)) {
        // Called only for its once-per-body warning: the infinite vector is sure to fail the
        // check.
        Accepts(Vector3::positiveInfinity, "rotation");
        return;
    }
    MoveOnItsOwn();
    if (!Live()) {
        transform()->SetRotation(rotation);
        return;
    }
    record_->hasTargetRotation = true;
    // Normalised because Bullet expects unit quaternions for rotations.
    record_->targetRotation = ToBt(rotation.normalized());
}

void Rigidbody::Sleep() {
    MoveOnItsOwn();
    if (isKinematic_ || !Live()) return;
    record_->body->setLinearVelocity(btVector3(0, 0, 0));
    record_->body->setAngularVelocity(btVector3(0, 0, 0));
    // Velocities are cleared first, so the body does not resume its old motion when woken.
    record_->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    // Passing true forces activation even for kinematic bodies, which Bullet otherwise skips. A
    // welded body wakes its carrier.
    if (btRigidBody* live = Live()) live->activate(true);
}

bool Rigidbody::IsSleeping() const {
    if (!record_ || !record_->body) return false;
    // A welded body sleeps exactly when its carrier does.
    const BodyRecord& moving = record_->carrier ? *record_->carrier : *record_;
    return moving.body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace Engine
