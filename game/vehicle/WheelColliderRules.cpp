/*
 * Turns a wheel model into a new object carrying a tuned wheel collider: placement and radius
 * follow the model and the car's vertical scale, the rest comes from the header's constants.
 */
#include "game/vehicle/WheelColliderRules.h"

#include "engine/physics/LayerMask.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameObject.h"

namespace Quarlow::Projects::Ironhowl::Vehicle::WheelColliderRules {

Engine::WheelCollider* Build(const Engine::Transform& model, Engine::Transform& group, const Engine::Transform& car) {
    const float scaleY = car.localScale().y;
    Engine::GameObject* go = Engine::GameObject::Create(model.gameObject()->name());
    go->SetLayer(Engine::Layers::Wheel);
    go->transform()->SetParent(&group, false);
    // Set in world space after parenting, so the group's own offset does not matter. At car scale
    // 2 the raise of 0.1 becomes 0.2.
    go->transform()->SetPosition(model.position() + car.up() * (Raise() * scaleY));
    auto* wheel = go->AddComponent<Engine::WheelCollider>();
    // Inactive children count too. Without a renderer the component keeps its default radius.
    if (const auto* renderer = model.gameObject()->GetComponentInChildren<Engine::MeshRenderer>(true))
        wheel->radius = Radius(renderer->bounds().size().y, scaleY);
    wheel->suspensionSpring = {kSpring, kDamper, wheel->suspensionSpring.targetPosition};
    wheel->suspensionDistance = kSuspensionDistance;
    wheel->forceAppPointDistance = kForceAppPointDistance;
    wheel->mass = kMass;
    wheel->wheelDampingRate = kDampingRate;
    wheel->forwardFriction = kForwardFriction;
    wheel->sidewaysFriction = kSidewaysFriction;
    return wheel;
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle::WheelColliderRules
