#pragma once
// Keeps its scene object (with the whole tree it belongs to) alive across scene changes: the
// loading screen's routines run on it while scenes are replaced.
#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"

namespace Quarlow::Projects::Ironhowl {

class DontDestroyObject final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(DontDestroyObject)

    void Awake() override;
};

}  // namespace Quarlow::Projects::Ironhowl
