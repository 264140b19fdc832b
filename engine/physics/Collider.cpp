/*
 * Passes a collider's changes on to the current simulation, if there is one. Setters store their
 * value first, so a change made without a simulation or record is still kept in the component.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/Simulation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/GameObject.h"

namespace Engine {

void Collider::OnEnable() {
    if (auto* simulation = PhysicsDetail::CurrentSimulation()) simulation->Add(*this);
}

void Collider::OnDisable() {
    if (auto* simulation = PhysicsDetail::CurrentSimulation()) simulation->Remove(*this);
}

void Collider::ShapeChanged() {
    if (auto* simulation = PhysicsDetail::CurrentSimulation(); simulation && record_) simulation->ShapeChanged(*record_);
}

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value again returns early and does not notify the simulation.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (auto* simulation = PhysicsDetail::CurrentSimulation(); simulation && record_) simulation->TriggerChanged(*record_);
}

void Collider::SetMaterial(const PhysicMaterial& material) {
    material_ = material;
    if (auto* simulation = PhysicsDetail::CurrentSimulation(); simulation && record_) simulation->MaterialChanged(*record_);
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject()->GetComponentInParent<Rigidbody>(); }

Bounds Collider::bounds() const {
    const PhysicsDetail::ColliderRecord* r = record_;
    // A dirty record's shape may no longer match the fields, so it is not measured.
    if (r && r->shape && !r->dirty) {
        btTransform pose;
        // A collider with its own collision object has a world pose there; otherwise the pose is
        // the body's combined with the collider's local one.
        if (r->object) pose = r->object->getWorldTransform();
        else if (r->body && r->body->body && !r->body->dirty) pose = r->body->ObjectPose() * r->localPose;
        else return {transform()->position(), Vector3::zero};
        btVector3 lo, hi;
        r->shape->getAabb(pose, lo, hi);
        Bounds bounds;
        bounds.SetMinMax(PhysicsDetail::FromBt(lo), PhysicsDetail::FromBt(hi));
        return bounds;
    }
    return {transform()->position(), Vector3::zero};
}

}  // namespace Engine
