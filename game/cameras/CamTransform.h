#pragma once
// A camera going round a path of track points, again and again, always looking at one point.
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Transform.h"

namespace Quarlow::Projects::Ironhowl::Cameras {

class CamTransform final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(CamTransform)

    bool isMoving = true;
    float speed = 0.0f;  // × 1/50000 metres a frame
    Engine::Ref<Engine::Transform> observPoint;
    std::vector<Engine::Ref<Engine::Transform>> trackPoints;
    int i = 0;  // the track point headed for

    void Update() override;
};

}  // namespace Quarlow::Projects::Ironhowl::Cameras
