/*
 * Tells the asset registry which physics types content may name and which member each field name
 * writes to. Enums and structs are registered first, then the components. Values go straight into
 * members, bypassing the setters, so the components must check and apply them later, as Rigidbody
 * and MeshCollider do in Awake.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/assets/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Model.h"

namespace Engine {

// This is a class member rather than a free function because it takes pointers to private members;
// the component classes grant access by naming PhysicsTypes a friend. The strings are the keys
// used in content: renaming one breaks existing content, whereas a C++ member can be renamed
// freely along with its pointer here.
void PhysicsTypes::Register() {
    // These values are flags. Content gives a list of names, and Rigidbody::Awake combines them
    // with OR, so FreezeRotationX and FreezeRotationZ together lock both axes.
    Registry::Enum<RigidbodyConstraints>("RigidbodyConstraints",
                                         {{"None", RigidbodyConstraintsNone},
                                          {"FreezePositionX", FreezePositionX},
                                          {"FreezePositionY", FreezePositionY},
                                          {"FreezePositionZ", FreezePositionZ},
                                          {"FreezeRotationX", FreezeRotationX},
                                          {"FreezeRotationY", FreezeRotationY},
                                          {"FreezeRotationZ", FreezeRotationZ},
                                          {"FreezePosition", FreezePosition},
                                          {"FreezeRotation", FreezeRotation},
                                          {"FreezeAll", FreezeAll}});
    // The numbers must stay in step with the enumerators of RigidbodyInterpolation, since they are
    // written here as plain literals.
    Registry::Enum<RigidbodyInterpolation>("RigidbodyInterpolation", {{"None", 0}, {"Interpolate", 1}});

    Registry::Struct<PhysicMaterial>("PhysicMaterial")
        .Field("friction", &PhysicMaterial::friction)
        .Field("bounciness", &PhysicMaterial::bounciness);
    Registry::Struct<JointSpring>("JointSpring")
        .Field("spring", &JointSpring::spring)
        .Field("damper", &JointSpring::damper)
        .Field("targetPosition", &JointSpring::targetPosition);
    Registry::Struct<JointLimits>("JointLimits")
        .Field("min", &JointLimits::min)
        .Field("max", &JointLimits::max)
        .Field("bounciness", &JointLimits::bounciness);
    Registry::Struct<WheelFrictionCurve>("WheelFrictionCurve")
        .Field("extremumSlip", &WheelFrictionCurve::extremumSlip)
        .Field("extremumValue", &WheelFrictionCurve::extremumValue)
        .Field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip)
        .Field("asymptoteValue", &WheelFrictionCurve::asymptoteValue)
        .Field("stiffness", &WheelFrictionCurve::stiffness);

    // Numeric fields land directly in the members. Awake then passes mass, drag, angularDrag and
    // maxAngularVelocity through their setters, so a drag of -2 ends up as 0. The centre of mass
    // and constraints go to separate authored members, because applying them takes more than a
    // store: one marks the centre as explicitly set, the other merges a list into one bit mask.
    Registry::Component<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass_)
        .Field("drag", &Rigidbody::drag_)
        .Field("angularDrag", &Rigidbody::angularDrag_)
        .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity_)
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("centerOfMass", &Rigidbody::authoredCenterOfMass_)
        .Field("constraints", &Rigidbody::authoredConstraints_)
        .Field("interpolation", &Rigidbody::interpolation_);

    // Adds the fields shared by the collider types and returns the builder so that each type can
    // chain its own. It is generic because each component type may have its own builder type.
    auto collider = [](auto builder) {
        return builder.Field("isTrigger", &Collider::isTrigger_).Field("material", &Collider::material_);
    };
    collider(Registry::Component<BoxCollider>("BoxCollider"))
        .Field("center", &BoxCollider::center_)
        .Field("size", &BoxCollider::size_);
    collider(Registry::Component<SphereCollider>("SphereCollider"))
        .Field("center", &SphereCollider::center_)
        .Field("radius", &SphereCollider::radius_);
    collider(Registry::Component<CapsuleCollider>("CapsuleCollider"))
        .Field("center", &CapsuleCollider::center_)
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_);
    // The model and meshName fields work as a pair: MeshCollider::Awake looks the mesh up in the
    // model, and does nothing if no model was given. Writing convex_ directly skips the
    // ShapeChanged call in SetConvex, so it has to happen before Awake.
    collider(Registry::Component<MeshCollider>("MeshCollider"))
        .Field("convex", &MeshCollider::convex_)
        .Field("model", &MeshCollider::model)
        .Field("meshName", &MeshCollider::meshName);

    // Wheels do not go through the collider helper, so isTrigger and material are not available as
    // fields on them.
    Registry::Component<WheelCollider>("WheelCollider")
        .Field("center", &WheelCollider::center)
        .Field("radius", &WheelCollider::radius)
        .Field("mass", &WheelCollider::mass)
        .Field("wheelDampingRate", &WheelCollider::wheelDampingRate)
        .Field("suspensionDistance", &WheelCollider::suspensionDistance)
        .Field("forceAppPointDistance", &WheelCollider::forceAppPointDistance)
        .Field("suspensionSpring", &WheelCollider::suspensionSpring)
        .Field("forwardFriction", &WheelCollider::forwardFriction)
        .Field("sidewaysFriction", &WheelCollider::sidewaysFriction)
        .Field("motorTorque", &WheelCollider::motorTorque)
        .Field("brakeTorque", &WheelCollider::brakeTorque)
        .Field("steerAngle", &WheelCollider::steerAngle);

    // As with the other components, these are plain stores into the joint; nothing here connects
    // the bodies.
    Registry::Component<HingeJoint>("HingeJoint")
        .Field("connectedBody", &HingeJoint::connectedBody_)
        .Field("anchor", &HingeJoint::anchor_)
        .Field("axis", &HingeJoint::axis_)
        .Field("useLimits", &HingeJoint::useLimits_)
        .Field("limits", &HingeJoint::limits_)
        .Field("useSpring", &HingeJoint::useSpring_)
        .Field("spring", &HingeJoint::spring_)
        .Field("breakForce", &HingeJoint::breakForce_)
        .Field("enableCollision", &HingeJoint::enableCollision_);
}

}  // namespace Engine
