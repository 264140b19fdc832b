#pragma once
// Position, rotation and scale in a parent/child tree. Local values are stored; world values are
// derived by walking up the parents (trees are shallow in this game), and the world matrix, its
// inverse and the world rotation are kept until this transform or an ancestor changes.
#include <string_view>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"

namespace Engine {

class Transform final : public Component {
public:
    const char* TypeName() const override { return "Transform"; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& value);
    void SetLocalRotation(const Quaternion& value);
    void SetLocalScale(const Vector3& value);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& value) { SetLocalRotation(Quaternion::Euler(value)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& value);
    void SetRotation(const Quaternion& value);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& value) { SetRotation(Quaternion::Euler(value)); }

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }

    Matrix4x4 localToWorldMatrix() const { return WorldMatrix(); }
    Matrix4x4 worldToLocalMatrix() const { return WorldInverse(); }
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, bool relativeToSelf = true);
    void Rotate(const Vector3& eulers, bool relativeToSelf = true);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up) { LookAt(target.position(), worldUp); }

    Transform* parent() const { return parent_; }
    Transform* root() const;
    // Keeps the world pose by default, as scene editing does.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // "a/b/c" walks down by names; nullptr if any step is missing.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Changes on every change of this transform or an ancestor; lets caches (physics, render) skip work.
    uint64_t version() const;
    // Changes whenever any transform gets another parent; lets caches of parent chains skip work.
    static uint64_t reparentings() { return reparentings_; }
    // Changes on every change of this transform's own local values or parent.
    uint64_t localVersion() const { return localVersion_; }

private:
    friend class GameObject;
    friend class World;
    void Touch();
    const Matrix4x4& WorldMatrix() const;
    const Matrix4x4& WorldInverse() const;
    Vector3 localPosition_ = Vector3::zero;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t localVersion_ = 0;
    static inline uint64_t reparentings_ = 0;
    // As of the version() they were worked out for.
    mutable Matrix4x4 world_, worldInverse_;
    mutable Quaternion worldRotation_;
    mutable uint64_t worldVersion_ = ~uint64_t{0}, inverseVersion_ = ~uint64_t{0}, rotationVersion_ = ~uint64_t{0};
};

}  // namespace Engine
