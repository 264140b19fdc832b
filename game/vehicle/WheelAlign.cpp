/*
 * Start decides once, by scene name, whether Update moves the model at all. Update then casts a
 * ray down from the collider's centre and sets the model on the hit point, or hangs it at full
 * suspension travel.
 */
#include "game/vehicle/WheelAlign.h"

#include "engine/physics/Physics.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

void WheelAlign::Start() { active = Engine::SceneManager::GetActiveScene().name() == "Menu"; }

void WheelAlign::Update() {
    if (!active || !CorrespondingCollider) return;
    const Engine::WheelCollider& wheel = *CorrespondingCollider;
    const Engine::Transform& t = *wheel.transform();
    const Engine::Vector3 centre = t.TransformPoint(wheel.center);
    Engine::RaycastHit hit;
    // With travel 0.2 and radius 0.4 the ray is 0.6 long; a hit at 0.5 puts the model 0.1 below
    // the collider's centre.
    if (Engine::Physics::Raycast(centre, -t.up(), hit, wheel.suspensionDistance + wheel.radius))
        transform()->SetPosition(hit.point + t.up() * wheel.radius);
    else
        transform()->SetPosition(centre - t.up() * wheel.suspensionDistance);
    transform()->SetRotation(t.rotation() * Engine::Quaternion::Euler(0.0f, wheel.steerAngle, transform()->rotation().z));
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
