#pragma once
// Internal: an object's pose in the frame of one of its ancestors, walked from local values (no
// matrices, no inverse), and the parent chain snapshot that notices reparenting.
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace Engine {
class Transform;
}

namespace Engine::PhysicsDetail {

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one;  // lossy: shear of rotated non-uniform parents is dropped

    Vector3 TransformPoint(const Vector3& local) const { return position + rotation * Vector3::Scale(scale, local); }
};

// Pose of `t` in the frame of `frame` (an ancestor; nullptr for world). Positions are in metres
// along the frame's axes (the frame's own scale applied), the frame's own rotation excluded.
Pose PoseInFrame(const Transform* t, const Transform* frame);
inline Pose WorldPose(const Transform* t) { return PoseInFrame(t, nullptr); }

class ParentChain {
public:
    void Capture(const Transform* t);
    bool Matches(const Transform* t) const;

private:
    std::vector<const Transform*> chain_;
};

}  // namespace Engine::PhysicsDetail
