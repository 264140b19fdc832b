#pragma once
// Holds the Rigidbody on this object to connectedBody (or to the world where it is now) so that it
// only turns about one axis through one point. anchor and axis are in this object's local space;
// angle 0 is the pose when the joint was made (or last re-made by changing anchor, axis or
// bodies), positive per Quaternion::AngleAxis about the axis as this body turns relative to the
// other. A joint pulled harder than breakForce breaks: it is removed from the simulation, every
// JointBreakListener on this object hears OnJointBreak(force), and the component is destroyed.
#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"
#include "engine/physics/JointTypes.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace Engine {

class Rigidbody;
namespace PhysicsDetail {
class Simulation;
struct JointRecord;
}  // namespace PhysicsDetail

class HingeJoint final : public Component {
public:
    const char* TypeName() const override { return "HingeJoint"; }

    Rigidbody* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody* body);
    Vector3 anchor() const { return anchor_; }
    void SetAnchor(const Vector3& anchor);
    Vector3 axis() const { return axis_; }
    void SetAxis(const Vector3& axis);
    // Whether the two joined bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);

    JointLimits limits() const { return limits_; }
    void SetLimits(const JointLimits& limits);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    // Pulls the angle towards spring.targetPosition (degrees); spring in N·m per radian.
    JointSpring spring() const { return spring_; }
    void SetSpring(const JointSpring& spring) { spring_ = spring; }
    bool useSpring() const { return useSpring_; }
    void SetUseSpring(bool use) { useSpring_ = use; }
    // Newtons; infinity never breaks.
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float force);

    // Degrees, and degrees per second.
    float angle() const;
    float velocity() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Rebuild();
    void Retune();
    friend class PhysicsDetail::Simulation;
    friend class PhysicsTypes;
    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_;
    Vector3 axis_ = Vector3::right;
    bool enableCollision_ = false;
    JointLimits limits_;
    bool useLimits_ = false;
    JointSpring spring_;
    bool useSpring_ = false;
    float breakForce_ = Mathf::Infinity;
    PhysicsDetail::JointRecord* record_ = nullptr;
};

}  // namespace Engine
