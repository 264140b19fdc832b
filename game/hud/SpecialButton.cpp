/*
 * Builds one set of sprites from the configured textures at start and gives it to the buttons
 * found below its object, which then share the same sprite objects. buttonsAll keeps a reference
 * to each button it styled.
 */
#include "game/hud/SpecialButton.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace Quarlow::Projects::Ironhowl::Hud {
namespace {

std::shared_ptr<Engine::Sprite> SpriteOf(const std::shared_ptr<Engine::TextureAsset>& texture) {
    // A missing asset, or one that holds no texture, gives a null sprite.
    return texture && texture->texture() ? Engine::Sprite::Create(texture->texture(), texture->path()) : nullptr;
}

}  // namespace

void SpecialButton::Start() {
    Engine::SpriteState state{SpriteOf(buttonsSprites.highlightedSprite), SpriteOf(buttonsSprites.pressedSprite),
                              SpriteOf(buttonsSprites.selectedSprite), SpriteOf(buttonsSprites.disabledSprite)};
    const std::shared_ptr<Engine::Sprite> atRest = SpriteOf(buttonsDefault);
    // Cleared first so that a repeated Start does not list buttons twice.
    buttonsAll.clear();
    for (Engine::Button* button : gameObject()->GetComponentsInChildren<Engine::Button>(true)) {
        buttonsAll.emplace_back(button);
        button->transition = Engine::Selectable::Transition::SpriteSwap;
        button->spriteState = state;
        if (Engine::Image* image = button->image(); image && atRest) image->sprite = atRest;
    }
}

}  // namespace Quarlow::Projects::Ironhowl::Hud
