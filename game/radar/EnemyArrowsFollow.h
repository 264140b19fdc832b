#pragma once
// An arrow marker in the 3D scene over a car, at world height 5 whatever the car's height,
// facing back along the car. Without a car it turns translucent grey, once.
#include <memory>

#include "engine/assets/Registry.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Transform.h"

namespace Quarlow::Projects::Ironhowl::Radar {

class EnemyArrowsFollow final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(EnemyArrowsFollow)

    Engine::Ref<Engine::Transform> Target;  // set on the car template
    float posY = 0.0f, rotX = 0.0f, rotY = 0.0f, rotZ = 0.0f;
    std::shared_ptr<Engine::Texture2D> text;
    bool OneUpdate = true;

    void LateUpdate() override;
};

}  // namespace Quarlow::Projects::Ironhowl::Radar
