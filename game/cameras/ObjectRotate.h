#pragma once
// Spins decorations: every frame each target turns by Speed degrees about its own axis, named
// "X", "Y" or "Z" in AxisXYZ at the target's index.
#include <string>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Transform.h"

namespace Quarlow::Projects::Ironhowl::Cameras {

class ObjectRotate final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(ObjectRotate)

    std::vector<Engine::Ref<Engine::Transform>> Targets;
    std::vector<std::string> AxisXYZ;
    float Speed = 1.0f;

    void Start() override;
    void Update() override;
};

}  // namespace Quarlow::Projects::Ironhowl::Cameras
