#include "game/hud/HudTypes.h"

#include "engine/assets/Registry.h"
#include "game/hud/UIManager.h"

namespace Quarlow::Projects::Ironhowl::Hud {

void RegisterTypes() {
    using Engine::Registry;
    Registry::Component<UIManager>()
        .Field("arrowsParent", &UIManager::arrowsParent)
        .Field("healthBar", &UIManager::healthBar);
}

}  // namespace Quarlow::Projects::Ironhowl::Hud
