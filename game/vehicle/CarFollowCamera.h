#pragma once
// A plain chase view for test scenes: it follows the first car tagged "Player" from behind and
// above, at the car's own camera distance and heights when the car gives them.
#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Transform.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

class CarFollowCamera final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(CarFollowCamera)

    Engine::Ref<Engine::Transform> target;  // found by tag when empty
    float distance = 6.0f;
    float height = 2.0f;
    float heightOffset = 0.75f;
    float damping = 3.0f;

    void LateUpdate() override;

private:
    void FindTarget();
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
