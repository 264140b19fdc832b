/*
 * Composes poses by walking up the parent links, and compares such a walk with a stored one to
 * detect a changed hierarchy.
 */
#include "engine/physics/Pose.h"

#include "engine/runtime/Transform.h"

namespace Engine::PhysicsDetail {

Pose PoseInFrame(const Transform* t, const Transform* frame) {
    Pose pose;
    for (const Transform* x = t; x && x != frame; x = x->parent()) {
        // A child at x = 1 under a parent at x = 5 with scale 2 becomes 5 + 2 * 1 = 7.
        pose.position = x->localPosition() + x->localRotation() * Vector3::Scale(x->localScale(), pose.position);
        pose.rotation = x->localRotation() * pose.rotation;
        pose.scale = Vector3::Scale(x->localScale(), pose.scale);
    }
    if (frame) {
        Vector3 frameScale = frame->lossyScale();
        pose.position = Vector3::Scale(frameScale, pose.position);
        pose.scale = Vector3::Scale(frameScale, pose.scale);
    }
    // Repeated products drift from unit length.
    pose.rotation.Normalize();
    return pose;
}

void ParentChain::Capture(const Transform* t) {
    chain_.clear();
    for (const Transform* x = t; x; x = x->parent()) chain_.push_back(x);
}

bool ParentChain::Matches(const Transform* t) const {
    size_t i = 0;
    for (const Transform* x = t; x; x = x->parent(), ++i)
        if (i >= chain_.size() || chain_[i] != x) return false;
    // A shorter chain must also fail to match.
    return i == chain_.size();
}

}  // namespace Engine::PhysicsDetail
