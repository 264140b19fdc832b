// The step itself, and keeping Bullet poses and object transforms in line around it.
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Simulation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace Engine::PhysicsDetail {
namespace {

// Kinematic bodies are excluded whatever their setting, so ShownPose gives them their simulated
// pose.
bool Interpolated(const BodyRecord& record) {
    return record.component->interpolation() == RigidbodyInterpolation::Interpolate && !record.component->isKinematic();
}

}  // namespace

// The order matters: ownership is settled first, then shapes and bodies are built, then joints,
// which need finished Bullet bodies. Object moves are read last, when there is a body to teleport.
void Simulation::Prepare() {
    // The counter spares comparing parent chains when nothing was reparented. One mismatch is
    // enough, since ResolveTopology goes through all colliders anyway.
    if (Transform::reparentings() != reparentingsSeen_) {
        reparentingsSeen_ = Transform::reparentings();
        for (auto& record : colliders_)
            if (!record->chain.Matches(record->component->transform())) {
                topologyDirty_ = true;
                break;
            }
    }
    // Pairs the broadphase judged by the old layer are judged again (new colliders start unjudged).
    const bool layersMayDiffer = topologyDirty_ || GameObject::layerChanges() != layerChangesSeen_;
    // layersMayDiffer had to be worked out before this point, because ResolveTopology clears
    // topologyDirty_.
    layerChangesSeen_ = GameObject::layerChanges();
    if (topologyDirty_) ResolveTopology();
    if (layersMayDiffer)
        for (auto& record : colliders_)
            if (int layer = record->component->gameObject()->layer(); layer != record->layer) {
                record->layer = layer;
                // Wheels get no collision object in RebuildCollider, so they have no pairs to
                // refresh.
                if (!record->wheel) RefreshPairs(record.get(), nullptr);
            }
    // A child collider moved by code relative to its body reshapes the compound. When the body
    // itself moved, every child's version moved with it: that is a teleport, not a reshape.
    for (auto& body : bodies_) {
        if (body->dirty || !body->body) continue;
        uint64_t bodyVersion = body->component->transform()->version();
        for (auto* list : {&body->children, &body->triggers})
            for (ColliderRecord* child : *list) {
                uint64_t v = child->component->transform()->version();
                // Say the child was recorded at version 5 and the body is now at 7: a child at 7
                // came along with the body, while a child at 8 was moved by itself and forces a
                // rebuild.
                if (v != child->version && v != bodyVersion) body->dirty = child->dirty = true;
            }
    }
    // Welds made or undone by the joints change who carries which collider: settle once more.
    for (int pass = 0; pass < 2; ++pass) {
        // The second pass runs only if building joints set topologyDirty_ again. If that pass sets
        // it too, the flag stays up for the next Prepare, so the work per call is bounded.
        if (pass > 0) ResolveTopology();
        // Attached colliders are left to RebuildBody, which rebuilds them together with their
        // compound.
        for (auto& record : colliders_)
            if (record->dirty && !record->body) RebuildCollider(*record);
        for (auto& body : bodies_)
            if (body->dirty) RebuildBody(*body);
        // A joint whose bodies are not there yet tries again every step.
        for (auto& joint : joints_)
            if ((joint->dirty || (!joint->constraint && !joint->welded)) && !joint->broken) BuildJoint(*joint);
        if (!topologyDirty_) break;
    }
    graveyard_.clear();
    SyncFromObjects();
}

// A transform version that differs from the recorded one means code moved the object.
// WriteObjectPose records versions after its own writes, so simulated motion is not mistaken for a
// teleport.
void Simulation::SyncFromObjects() {
    for (auto& body : bodies_) {
        if (body->carrier) continue;  // follows its carrier
        Transform* t = body->component->transform();
        uint64_t v = t->version();
        if (v == body->version) continue;
        Pose pose = WorldPose(t);
        if (Mathf::IsFinite(pose.position) && Mathf::IsFinite(pose.rotation)) {
            Teleport(*body, ToBt(pose));
        } else if (!body->stateLogged) {
            body->stateLogged = true;
            Debug::LogWarning("Physics: '" + t->gameObject()->name() + "' was moved to a non-finite pose; the body stays where it was");
        }
        // Recorded even when the pose was refused, so a non-finite pose is not examined again
        // until the object moves once more.
        RecordVersions(*body);
    }
    for (auto& record : colliders_)
        if (!record->body && record->object && record->component->transform()->version() != record->version) PlaceStatic(*record);
}

// Marks the present transforms as seen. Children and triggers are included, as Prepare would
// otherwise take their changed versions for a reshape.
void Simulation::RecordVersions(BodyRecord& record) {
    record.version = record.component->transform()->version();
    for (auto* list : {&record.children, &record.triggers})
        for (ColliderRecord* child : *list) child->version = child->component->transform()->version();
}

// Targets are object poses and last for one step. If only a position or only a rotation was given,
// the other half comes from the current pose.
void Simulation::ApplyTargets() {
    for (auto& body : bodies_) {
        body->sweptThisStep = false;
        if (!body->hasTargetPosition && !body->hasTargetRotation) continue;
        btTransform pose = body->ObjectPose();
        if (body->hasTargetPosition) pose.setOrigin(body->targetPosition);
        if (body->hasTargetRotation) pose.setRotation(body->targetRotation);
        body->hasTargetPosition = body->hasTargetRotation = false;
        if (body->component->isKinematic()) {
            // Only the world transform moves: Bullet derives the sweep's velocity from the step.
            body->body->setWorldTransform(body->BodyPoseFor(pose));
            body->sweptThisStep = true;
        } else {
            Teleport(*body, pose);
        }
    }
}

// Attached triggers are separate collision objects outside the compound, so they do not follow the
// body by themselves. Running after ApplyTargets places them at the poses this step will test.
void Simulation::PlaceAttachedTriggers() {
    for (auto& body : bodies_) {
        if (body->triggers.empty()) continue;
        btTransform pose = body->ObjectPose();
        for (ColliderRecord* trigger : body->triggers)
            if (trigger->object) trigger->object->setWorldTransform(pose * trigger->localPose);
    }
}

// Poses are written back before any listener runs, so callbacks see objects where the step left
// them. Contacts are collected before the joint listeners, which may destroy things, and
// dispatched after them.
void Simulation::Step(float dt) {
    // Set before Prepare, so joints and bodies built there already use the new step length.
    if (dt != lastStep_) {
        lastStep_ = dt;
        for (auto& joint : joints_) TuneJoint(*joint);  // break thresholds are impulses per step
    }
    Prepare();
    for (auto& body : bodies_) {
        if (body->carrier) continue;
        // Damping is computed for one step length, so a body set up for another is refreshed.
        if (body->dampingStep != dt) ApplyMotionSettings(*body);
        body->stepLinear = body->body->getLinearVelocity();
        body->stepAngular = body->body->getAngularVelocity();
        // Taken before targets and solver move the body; ShownPose blends from here.
        body->previousPose = body->body->getWorldTransform();
    }
    ApplyTargets();
    PlaceAttachedTriggers();
    StepWheels(dt);
    ApplyJointSprings();
    GuardStates();  // what code did to the bodies since the last step, before Bullet sees it
    // One substep of exactly dt, so Bullet neither splits the time nor carries a remainder over.
    world_->stepSimulation(dt, 1, dt);
    GuardStates();
    WriteBack();
    CollectBrokenJoints();
    contacts_.Collect(*dispatcher_);
    DispatchBrokenJoints();
    contacts_.Dispatch();
}

// Runs on both sides of the Bullet step, since one NaN can spread through contacts and joints to
// other bodies. A pose becomes goodPose only while velocities, forces and torques are finite too.
void Simulation::GuardStates() {
    for (auto& record : bodies_) {
        if (record->carrier) continue;
        btRigidBody& body = *record->body;
        if (IsFinite(body.getWorldTransform()) && IsFinite(body.getLinearVelocity()) && IsFinite(body.getAngularVelocity()) &&
            IsFinite(body.getTotalForce()) && IsFinite(body.getTotalTorque())) {
            record->goodPose = body.getWorldTransform();
            float maxSpin = std::max(0.0f, record->component->maxAngularVelocity());
            btScalar spin = body.getAngularVelocity().length();
            // Scaling keeps the spin axis: a limit of 10 against a spin of 20 halves the vector. A
            // limit of zero or below stops the spin.
            if (spin > maxSpin) body.setAngularVelocity(maxSpin > 0.0f ? body.getAngularVelocity() * (maxSpin / spin) : btVector3(0, 0, 0));
            continue;
        }
        body.setWorldTransform(record->goodPose);
        body.setInterpolationWorldTransform(record->goodPose);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.clearForces();
        // Forced, because Bullet sets DISABLE_SIMULATION on an object whose bounding box
        // overflows, and setActivationState would not lift that.
        if (record->component->isKinematic()) body.forceActivationState(DISABLE_DEACTIVATION);
        else body.forceActivationState(ACTIVE_TAG);
        if (record->inWorld) world_->updateSingleAabb(&body);
        if (!record->stateLogged) {
            record->stateLogged = true;
            Debug::LogWarning("Physics: '" + record->component->gameObject()->name() +
                              "' reached a non-finite state; put back to its last good pose at rest");
        }
    }
}

void Simulation::WriteObjectPose(BodyRecord& record, const btTransform& objectPose) {
    Transform* t = record.component->transform();
    const Vector3 position = FromBt(objectPose.getOrigin());
    const Quaternion rotation = FromBt(objectPose.getRotation());
    if (const Transform* parent = t->parent()) {
        // Into the parent's frame as poses are read (walked from local values), without the
        // matrix inverse of a world-space set.
        const Pose frame = WorldPose(parent);
        const Quaternion toFrame = Quaternion::Inverse(frame.rotation);
        // With an unrotated parent at x = 4 and scale 2, a body at x = 10 gets local x = (10 - 4)
        // / 2 = 3. On an axis of zero scale the value stays undivided, which avoids an infinity.
        const Vector3 local = toFrame * (position - frame.position);
        auto unscale = [](float v, float s) { return s != 0.0f ? v / s : v; };
        t->SetLocalPosition({unscale(local.x, frame.scale.x), unscale(local.y, frame.scale.y), unscale(local.z, frame.scale.z)});
        t->SetLocalRotation(toFrame * rotation);
    } else {
        t->SetPositionAndRotation(position, rotation);
    }
    RecordVersions(record);
}

void Simulation::WriteBack() {
    for (auto& record : bodies_) {
        if (record->carrier) continue;  // its object rides on its carrier's
        // Sleeping bodies, and kinematic ones without a target this step, are not written, so
        // their transform versions stay put.
        bool moved = record->component->isKinematic() ? record->sweptThisStep : record->body->isActive();
        if (moved) WriteObjectPose(*record, record->ObjectPose());
    }
    SettleNestedBodies(1.0f);
}

// The blend is between centre-of-mass poses and is turned into an object pose at the end, so a
// spinning body turns about its centre of mass. Alpha 0.25 shows it a quarter of the way from
// previousPose to the current pose.
btTransform Simulation::ShownPose(const BodyRecord& record, float alpha) const {
    if (!Interpolated(record) || alpha >= 1.0f) return record.ObjectPose();
    const btTransform& now = record.body->getWorldTransform();
    btTransform shown(record.previousPose.getRotation().slerp(now.getRotation(), alpha),
                      record.previousPose.getOrigin().lerp(now.getOrigin(), alpha));
    return btTransform(shown.getBasis(), shown.getOrigin() - shown.getBasis() * ToBt(record.com));
}

// A body whose object sits below another body's object was carried along when that one was
// written; put it back where it is simulated.
void Simulation::SettleNestedBodies(float alpha) {
    // Writing one body can carry along another nested below it, so passes repeat until no version
    // differs. A nesting chain cannot be longer than the number of bodies, which bounds the loop.
    for (size_t pass = 0; pass < bodies_.size(); ++pass) {
        bool changed = false;
        for (auto& record : bodies_)
            if (!record->carrier && record->component->transform()->version() != record->version) {
                WriteObjectPose(*record, ShownPose(*record, alpha));
                changed = true;
            }
        if (!changed) break;
    }
}

// Changes what the objects show, not the Bullet poses. Because the write records versions, the
// next Prepare does not teleport bodies to the blended poses.
void Simulation::Interpolate(float alpha) {
    bool any = false;
    for (auto& record : bodies_) {
        if (record->carrier || !Interpolated(*record) || !record->body->isActive()) continue;
        WriteObjectPose(*record, ShownPose(*record, alpha));
        any = true;
    }
    if (any) SettleNestedBodies(alpha);
}

}  // namespace Engine::PhysicsDetail
