/*
 * Stores local position, rotation and scale, and derives world values through the parent chain.
 * Touch stamps a changed transform with a number from one shared counter, and version() takes the
 * highest stamp up to the root. Cached world values are compared with that version, so moving an
 * ancestor makes its descendants' caches stale without visiting them. World setters convert to
 * local values using the parent's current pose.
 */
#include "engine/runtime/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace Engine {

void Transform::SetLocalPosition(const Vector3& value) { localPosition_ = value; Touch(); }
void Transform::SetLocalRotation(const Quaternion& value) { localRotation_ = value; Touch(); }
void Transform::SetLocalScale(const Vector3& value) { localScale_ = value; Touch(); }

const Matrix4x4& Transform::WorldMatrix() const {
    // The cached version starts at the largest uint64_t, which differs from a new transform's 0,
    // so the first call does compute. The parent's call checks its own cache in the same way.
    if (const uint64_t now = version(); now != worldVersion_) {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->WorldMatrix() * local : local;
        worldVersion_ = now;
    }
    return world_;
}

const Matrix4x4& Transform::WorldInverse() const {
    // Has its own version, so the inversion is paid for only when an inverse is asked for.
    if (const uint64_t now = version(); now != inverseVersion_) {
        worldInverse_ = WorldMatrix().inverse();
        inverseVersion_ = now;
    }
    return worldInverse_;
}

Vector3 Transform::position() const {
    // A transform's own rotation and scale do not move its origin, so the parent's matrix is
    // enough.
    return parent_ ? parent_->WorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (const uint64_t now = version(); now != rotationVersion_) {
        // Built from quaternions, not taken from the matrix, so scale does not disturb it.
        worldRotation_ = parent_->rotation() * localRotation_;
        rotationVersion_ = now;
    }
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    // A per-axis product that ignores rotation; under an unevenly scaled parent, a rotated child's
    // true scale may not fit in three numbers.
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(const Vector3& value) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(const Quaternion& value) {
    // Solves parent * local = value for local, so the inverse must stand on the left.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * value : value);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return WorldMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return WorldInverse().MultiplyPoint3x4(p); }
Vector3 Transform::TransformVector(const Vector3& v) const { return WorldMatrix().MultiplyVector(v); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const { return WorldInverse().MultiplyVector(v); }

void Transform::Translate(const Vector3& delta, bool relativeToSelf) {
    // A relative delta is turned but not scaled: one unit stays one world unit under a scaled
    // parent.
    SetPosition(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulers, bool relativeToSelf) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the transform's own axes, on the left about the world's
    // axes.
    if (relativeToSelf) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the point, then turns the object by the same amount. Half a turn
    // about the up axis at the origin takes (1, 0, 0) to (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this transform, so it counts as a child of itself; SetParent relies on that to
    // refuse self-parenting.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("Cannot parent '" + gameObject()->name() + "' under its own child '" + parent->gameObject()->name() + "'");
        return;
    }
    // The world pose has to be read before the links change, as it is derived through the old
    // parent.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    ++reparentings_;
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one;
        // World scale 2 under a parent of scale 4 becomes local 0.5. On an axis where the parent's
        // scale is zero, the world value is stored unchanged.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)});
    }
    // Needed when the local values are kept: no setter has run then, yet the world pose has
    // changed.
    Touch();
    // Comes last because it can run component hooks, which should see the finished links and pose.
    World::Get().OnParentChanged(gameObject());
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child with the name wins, and later ones of the same name are not tried even
        // if the rest of the path fails below it.
        for (Transform* child : current->children_)
            if (child->gameObject()->name() == name) {
                next = child;
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this transform and gives nullptr, while a trailing slash is
    // ignored: "a/" finds "a".
    return const_cast<Transform*>(current == this ? nullptr : current);
}

int Transform::GetSiblingIndex() const {
    // Roots have no sibling list here: they report 0, and SetSiblingIndex ignores them.
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // The index counts positions after removal: moving A to 1 in [A, B, C] gives [B, A, C].
    // SetAsLastSibling passes a value one too high and relies on this clamp.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    parent_->Touch();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() : 0); }

uint64_t Transform::version() const {
    uint64_t latest = 0;
    for (const Transform* t = this; t; t = t->parent_) latest = std::max(latest, t->localVersion_);
    return latest;
}

void Transform::Touch() {
    // Shared by all transforms so that a new stamp is the highest yet. With separate counters, a
    // child going from 3 to 4 under a parent at 8 would still report 8, and its change would be
    // missed.
    static uint64_t changes = 0;
    localVersion_ = ++changes;
}

}  // namespace Engine
