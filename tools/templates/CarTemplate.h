#pragma once
// One car's template from its model and tuning. The model's node tree is built in the engine, the
// controller's own CreateWheelColliders makes its wheel colliders there (the extra rear pair by
// the same rules), and the result is written with every component the car carries:
//
//   root (tag "Player", layer Vehicle)   Rigidbody, VeltraCarControllerV2, CarManager, PlayerInfo,
//                                        EFFECTS (the sounds and effects: CarEffects.h)
//     Body ... Glass, lamps, markers     MeshFilter + MeshRenderer of the model's part
//       Door_*, Bonnet, Boot             + Rigidbody, convex MeshCollider, HingeJoint held shut
//       HeadLight_*, BrakeLight_*, ReverseLight_*   + Light
//     Wheel_FL ... Wheel_RR2             wheel models
//     CenterOfMass                       moved by the tuning's offset
//     Collider                           BoxCollider round the model's hull, not drawn
//     Wheel Colliders (layer Wheel)      one WheelCollider and VeltraWheelSkidmarks per wheel model
//     TargetArrow, NameLabel             the opponent arrow and name label (CarCombat.h)
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Model.h"
#include "tools/templates/CarEffects.h"
#include "tools/templates/Catalog.h"
#include "tools/templates/Tuning.h"

namespace Templates {

// modelPath: the model's path in the cars bundle; effects: the effect sources it copies. Needs a running Runtime; throws
// std::runtime_error when the model lacks a part the car needs (the four wheels, the hull).
nlohmann::json CarTemplate(const Engine::Model& model, const std::string& modelPath, const CatalogEntry& entry,
                           const CarTuning& tuning, const EffectSources& effects);

}  // namespace Templates
