#pragma once
// The physics module's content types: Rigidbody, the colliders, WheelCollider and HingeJoint
// with their fields under their class names, and their enums and structs. Templates write the
// settings before Awake; each component applies them when it joins the simulation.
//
//   {"type": "Rigidbody", "fields": {"mass": 1450, "constraints": ["FreezeRotationX", "FreezeRotationZ"]}}
//   {"type": "WheelCollider", "fields": {"radius": 0.36, "suspensionSpring": {"spring": 40000, "damper": 4000},
//                                        "sidewaysFriction": {"extremumSlip": 0.25, "stiffness": 1.2}}}
//   {"type": "HingeJoint", "fields": {"connectedBody": "body", "axis": [0, 1, 0], "useLimits": true,
//                                     "limits": {"min": -70, "max": 0}}}
namespace Engine {

class PhysicsTypes final {
public:
    // Call at start-up, before content loads; calling again is harmless.
    static void Register();
};

}  // namespace Engine
