#pragma once
// Makes the Button on its object change scene through Initializer (loading screen, bundles and
// all), then play the click: the way into and out of a match until the menu and the match HUD
// have their own buttons.
#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"

namespace Quarlow::Projects::Ironhowl {

class LoadSceneButton final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(LoadSceneButton)

    enum class Target { Menu, Game };
    Target target = Target::Game;

    void Awake() override;
};

}  // namespace Quarlow::Projects::Ironhowl
