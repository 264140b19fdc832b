#pragma once
// An arrow marker in the 3D scene over the chase camera's car: flat and heading the car's way
// (cam), or upright at height 10 facing back along the car (aim). Without a car it turns the
// marker named "PlayerArrow" translucent grey, once.
#include <memory>

#include "engine/assets/Registry.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Transform.h"

namespace Quarlow::Projects::Ironhowl::Radar {

class MainArrowFollow final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(MainArrowFollow)

    Engine::Ref<Engine::Transform> Target;  // the chase camera's car at Start
    bool cam = false;
    bool aim = false;
    float posY = 0.0f, rotX = 0.0f, rotY = 0.0f, rotZ = 0.0f;
    bool OneUpdate = true;
    std::shared_ptr<Engine::Texture2D> text;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace Quarlow::Projects::Ironhowl::Radar
