/*
 * Moves the marker over its car and turns it on each LateUpdate, or greys it when there is no car.
 */
#include "game/radar/EnemyArrowsFollow.h"

#include "engine/runtime/GameObject.h"
#include "game/radar/ArrowLook.h"

namespace Quarlow::Projects::Ironhowl::Radar {

void EnemyArrowsFollow::LateUpdate() {
    if (!Target) {
        if (!OneUpdate) return;
        // Cleared so that the large texture is made once, not on every later frame without a car.
        OneUpdate = false;
        text = GiveGreyTexture(*gameObject(), 0.15f);
        return;
    }
    constexpr float kHeight = 5.0f;
    // A heading of 30 degrees gives 210, the opposite way.
    rotY = Yaw(*Target) + 180.0f;
    posY = kHeight;
    const Engine::Vector3 car = Target->position();
    transform()->SetPositionAndRotation({car.x, posY, car.z}, Engine::Quaternion::Euler(rotX, rotY, rotZ));
}

}  // namespace Quarlow::Projects::Ironhowl::Radar
