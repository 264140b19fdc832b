#pragma once
// Fades the loading screen out when its scene starts: for a scene with no component of its own
// that hands over from the loading screen (the "Game" placeholder, until the match does it).
#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"

namespace Quarlow::Projects::Ironhowl {

class HideLoadingOnStart final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(HideLoadingOnStart)

    void Start() override;
};

}  // namespace Quarlow::Projects::Ironhowl
