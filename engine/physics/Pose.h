#pragma once
// Internal: an object's pose in the frame of one of its ancestors, walked from local values (no
// matrices, no inverse), and the parent chain snapshot that notices reparenting.
#include <cstdint>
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

// PoseInFrame of a transform that rarely moves within its frame (a wheel on its car), worked out
// again only when a transform between the two, or the frame's scale, has changed.
class PoseInFrameCache {
public:
    const Pose& Get(const Transform* t, const Transform* frame);

private:
    struct Link {
        const Transform* transform;
        uint64_t localVersion;
    };
    bool Fresh(const Transform* t, const Transform* frame) const;
    std::vector<Link> chain_;
    Vector3 frameScale_;
    Pose pose_;
    bool valid_ = false;
};

class ParentChain {
public:
    void Capture(const Transform* t);
    bool Matches(const Transform* t) const;

private:
    std::vector<const Transform*> chain_;
};

}  // namespace Engine::PhysicsDetail
