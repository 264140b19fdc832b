#pragma once
// The menu stage's platform: a box of `size` metres in `color`, made when the object awakes
// (scene content names meshes only through bundle media, which the stage does not need).
#include "engine/assets/Registry.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"

namespace Quarlow::Projects::Ironhowl {

class ShowroomPlatform final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(ShowroomPlatform)

    Engine::Vector3 size{6.0f, 0.3f, 6.0f};
    Engine::Color color{0.35f, 0.36f, 0.40f, 1.0f};

    void Awake() override;
};

}  // namespace Quarlow::Projects::Ironhowl
