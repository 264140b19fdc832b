/*
 * Names an arena's start markers by index and moves each one down to the ground point found below
 * it.
 */
#include "game/match/ArenaManager.h"

#include "engine/physics/Physics.h"

namespace Quarlow::Projects::Ironhowl {

void ArenaManager::run() {
    for (size_t i = 0; i < positions.size(); ++i) {
        Engine::GameObject* position = positions[i].Get();
        // An empty entry still uses up its index: with entry 1 empty, the names run pos0, pos2.
        if (!position) continue;
        position->SetName("pos" + std::to_string(i));
        Engine::RaycastHit hit;
        if (Engine::Physics::Raycast(position->transform()->position(), Engine::Vector3(0, -50, 0), hit))
            position->transform()->SetPosition(hit.point);
    }
}

}  // namespace Quarlow::Projects::Ironhowl
