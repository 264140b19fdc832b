/*
 * Aims the object at the player's current position on each update, if player is set.
 */
#include "game/effects/lookAt.h"

#include "engine/runtime/Transform.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

void lookAt::Update() {
    if (player) transform()->LookAt(*player->transform());
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
