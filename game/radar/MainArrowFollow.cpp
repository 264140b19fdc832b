/*
 * Takes the chase camera's car at Start, then sets the marker's position and rotation from it on
 * each LateUpdate.
 */
#include "game/radar/MainArrowFollow.h"

#include "engine/runtime/GameObject.h"
#include "game/cameras/VeltraCarCamera.h"
#include "game/radar/ArrowLook.h"

namespace Quarlow::Projects::Ironhowl::Radar {

void MainArrowFollow::Start() {
    // Without a camera or its car, a Target set in the scene stays in force.
    if (const auto* camera = Cameras::VeltraCarCamera::instance(); camera && camera->playerTransform)
        Target = camera->playerTransform;
}

void MainArrowFollow::LateUpdate() {
    if (!Target) {
        if (!OneUpdate) return;
        // Cleared whatever the object's name, so the name is compared only once.
        OneUpdate = false;
        if (gameObject()->name() == "PlayerArrow") text = GiveGreyTexture(*gameObject(), 0.25f);
        return;
    }
    const float yaw = Yaw(*Target);
    if (cam) {
        rotX = 90.0f;
        rotY = yaw;
    }
    // Runs after cam and overwrites its angles, so with both set the arrow stands upright. With
    // neither, rotX and rotY keep their earlier values.
    if (aim) {
        rotX = 0.0f;
        rotY = yaw + 180.0f;
        posY = 10.0f;
    } else {
        posY = transform()->position().y;
    }
    rotZ = 0.0f;
    const Engine::Vector3 car = Target->position();
    transform()->SetPositionAndRotation({car.x, posY, car.z}, Engine::Quaternion::Euler(rotX, rotY, rotZ));
}

}  // namespace Quarlow::Projects::Ironhowl::Radar
