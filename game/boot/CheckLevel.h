#pragma once
// Placed in the scenes after "Launcher": a scene started on its own (no loading screen exists)
// goes to "Launcher" first, so the boot sequence always runs. One instance, kept across scene
// changes; a later scene's own copy removes its object.
#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"

namespace Quarlow::Projects::Ironhowl {

class CheckLevel final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(CheckLevel)

    static CheckLevel* main();

    void Awake() override;
    void Start() override;
};

}  // namespace Quarlow::Projects::Ironhowl
