#pragma once
// The descriptor at the root of every arena template: its start positions (one per seat), the
// marker of its centre and its display name.
#include <string>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"

namespace Quarlow::Projects::Ironhowl {

class ArenaManager final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(ArenaManager)

    std::vector<Engine::Ref<Engine::GameObject>> positions;
    Engine::Ref<Engine::GameObject> mapCenter;
    std::string ArenaName;

    // Authoring: names the start positions "pos0", "pos1", … and drops each straight down onto
    // the first collider below it.
    void run();
};

}  // namespace Quarlow::Projects::Ironhowl
