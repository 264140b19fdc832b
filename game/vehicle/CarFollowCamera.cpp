/*
 * Eases a camera towards a point behind and above the car, then aims it heightOffset above the
 * car's position. The car is searched for only while no target is held, and until one is found the
 * camera stays put.
 */
#include "game/vehicle/CarFollowCamera.h"

#include "engine/core/Mathf.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

void CarFollowCamera::FindTarget() {
    Engine::GameObject* car = Engine::GameObject::FindWithTag("Player");
    if (!car) return;
    target = car->transform();
    // Distance and heights are taken together or not at all: a CamSetD of zero or less keeps this
    // component's own three values.
    if (const auto* controller = car->GetComponent<VeltraCarControllerV2>(); controller && controller->CamSetD > 0.0f) {
        distance = controller->CamSetD;
        height = controller->CamSetH;
        heightOffset = controller->CamSetA;
    }
}

void CarFollowCamera::LateUpdate() {
    if (!target) FindTarget();
    if (!target) return;
    const Engine::Vector3 carPosition = target->position();
    Engine::Vector3 back = target->forward();
    back.y = 0.0f;
    // A car pointing straight up or down has no level heading, so world forward stands in.
    back = back.sqrMagnitude() > 1e-6f ? back.normalized() : Engine::Vector3::forward;
    const Engine::Vector3 wanted = carPosition - back * distance + Engine::Vector3(0, height, 0);
    const float t = Engine::Mathf::Clamp01(Engine::Time::deltaTime() * damping);
    transform()->SetPosition(Engine::Vector3::Lerp(transform()->position(), wanted, t));
    transform()->LookAt(carPosition + Engine::Vector3(0, heightOffset, 0));
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
