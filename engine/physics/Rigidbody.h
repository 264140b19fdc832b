#pragma once
// A simulated body. Its shape is the compound of every collider on its object and below it (down
// to the next Rigidbody). Moving its object by code teleports it; a kinematic body is moved only
// by code (transform writes teleport, MovePosition/MoveRotation sweep and push what they meet);
// a dynamic body writes its pose back to its object after every physics step.
// Velocities are in world space (m/s, rad/s); constraints freeze world axes.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"

class btRigidBody;

namespace Engine {

namespace PhysicsDetail {
class Simulation;
struct BodyRecord;
}  // namespace PhysicsDetail

enum class ForceMode {
    Force,           // N, over the step (mass-dependent)
    Acceleration,    // m/s², over the step
    Impulse,         // N·s, at once
    VelocityChange,  // m/s, at once
};

enum RigidbodyConstraints : int {
    RigidbodyConstraintsNone = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

enum class RigidbodyInterpolation { None, Interpolate };

class Rigidbody final : public Component {
public:
    const char* TypeName() const override { return "Rigidbody"; }

    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    // Angular speed cap in rad/s; 0 stops all spinning.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    int constraints() const { return constraints_; }
    void SetConstraints(int constraints);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation interpolation);

    // Local to the object (rotation and position, no scale). Computed from the colliders until
    // set; once set it stays through collider changes until ResetCenterOfMass.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Principal moments about the centre of mass, in the object's axes (kg·m²).
    Vector3 inertiaTensor() const;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    Vector3 GetRelativePointVelocity(const Vector3& localPoint) const;

    // The simulated pose of the object (what the next write-back will give it).
    Vector3 position() const;
    Quaternion rotation() const;

    // Non-finite arguments are dropped with a log line.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode = ForceMode::Force);

    // Kinematic: moves there during the next step, pushing what is in the way. Dynamic: teleports.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

private:
    // Templates write the settings below directly (see PhysicsTypes); Awake passes them through
    // the setters' checks and applies the two that need more than a value.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool Accepts(const Vector3& v, const char* what) const;
    // The Bullet body that moves this one (a welded part's carrier's), built now if the body is
    // new (so forces given at once are not lost).
    btRigidBody* Live();
    // A welded part is about to be moved by code: it becomes a body on its joint again.
    void MoveOnItsOwn();
    // A setting changed that may no longer allow the weld.
    void RecheckWeld();
    friend class PhysicsDetail::Simulation;
    friend class PhysicsTypes;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    int constraints_ = RigidbodyConstraintsNone;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    bool centerOfMassSet_ = false;
    Vector3 centerOfMass_;
    // Kept while no physics world holds the body, handed over when one does.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    mutable bool badInputLogged_ = false;
    PhysicsDetail::BodyRecord* record_ = nullptr;
    std::optional<Vector3> authoredCenterOfMass_;
    std::vector<RigidbodyConstraints> authoredConstraints_;  // or-ed together
};

}  // namespace Engine
