#pragma once
// The rules by which a car's wheel colliders are built from its wheel models: the controller's
// authoring action applies them to a car in the engine, the template tool to a car model's nodes,
// so both give the same wheels.
#include "engine/physics/JointTypes.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/runtime/Transform.h"

namespace Quarlow::Projects::Ironhowl::Vehicle::WheelColliderRules {

inline constexpr const char* kGroupName = "Wheel Colliders";
inline constexpr float kSuspensionDistance = 0.2f;
inline constexpr float kForceAppPointDistance = 0.25f;
inline constexpr float kMass = 100.0f;
inline constexpr float kDampingRate = 0.5f;
inline constexpr float kSpring = 30000.0f;
inline constexpr float kDamper = 2000.0f;
inline constexpr Engine::WheelFrictionCurve kForwardFriction{0.4f, 1.0f, 0.8f, 0.75f, 1.75f};
inline constexpr Engine::WheelFrictionCurve kSidewaysFriction{0.25f, 1.0f, 0.5f, 0.75f, 2.0f};

// Half the height of the model's rendered bounds, in the car's unscaled units.
constexpr float Radius(float boundsHeight, float carScaleY) { return boundsHeight * 0.5f / carScaleY; }
// The collider sits above the model's centre by half the suspension travel.
constexpr float Raise() { return kSuspensionDistance * 0.5f; }

// One wheel collider for a wheel model: a child of `group` named like the model, on the "Wheel"
// layer, sized from the model's rendered bounds, with the rules' suspension and tyres.
Engine::WheelCollider* Build(const Engine::Transform& model, Engine::Transform& group, const Engine::Transform& car);

}  // namespace Quarlow::Projects::Ironhowl::Vehicle::WheelColliderRules
