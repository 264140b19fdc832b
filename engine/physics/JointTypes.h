#pragma once
// Value types shared by joints and wheels.
namespace Engine {

struct JointSpring {
    float spring = 0.0f;
    float damper = 0.0f;
    float targetPosition = 0.0f;
};

// Angles in degrees; bounciness 0 (stops dead) … 1 (bounces back at full speed).
struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;
    float bounciness = 0.0f;
};

// Implemented by a component that wants to hear when a joint on its object breaks.
class JointBreakListener {
public:
    virtual ~JointBreakListener() = default;
    virtual void OnJointBreak(float breakForce) = 0;
};

}  // namespace Engine
