#pragma once
// Where a sound is heard from and how loud, relative to the listener. The mixer computes this
// itself (OpenAL only pans a listener-relative direction) so a source can blend between 2D and
// 3D, and silent runs rank voices the same way a device does.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace Engine {

struct ListenerPose {
    Vector3 position = Vector3::zero;
    Quaternion rotation = Quaternion::identity;
};

// Inverse-distance rolloff clamped to [minDistance, maxDistance]: 1 within minDistance, half at
// twice it, constant beyond maxDistance. A minimum distance of 0 (or less) is silent: the game
// hands its sound-volume setting to cars as their sources' minimum distance.
float DistanceGain(float distance, float minDistance, float maxDistance);

struct SpatialMix {
    float gain = 1.0f;
    // Unit direction from the listener in OpenAL's right-handed axes (+X right, +Y up, -Z ahead).
    Vector3 direction{0.0f, 0.0f, -1.0f};
};

// spatialBlend 0 is a plain 2D sound (full gain, centred); 1 is fully positional; in between,
// the gain and the direction move from one to the other.
SpatialMix Spatialize(const ListenerPose& listener, const Vector3& sourcePosition, float spatialBlend,
                      float minDistance, float maxDistance);

}  // namespace Engine
