#pragma once
// Gives every button below its object the same pictures: sprite-swap transitions with one set
// of state pictures and one picture at rest. A picture left empty keeps what the button has.
#include <memory>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/render/RenderAssets.h"
#include "engine/runtime/Component.h"
#include "engine/ui/Button.h"

namespace Quarlow::Projects::Ironhowl::Hud {

// The state pictures of a sprite swap, as textures of the content.
struct ButtonSprites {
    std::shared_ptr<Engine::TextureAsset> highlightedSprite;
    std::shared_ptr<Engine::TextureAsset> pressedSprite;
    std::shared_ptr<Engine::TextureAsset> selectedSprite;
    std::shared_ptr<Engine::TextureAsset> disabledSprite;
};

class SpecialButton final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(SpecialButton)

    std::vector<Engine::Ref<Engine::Button>> buttonsAll;
    ButtonSprites buttonsSprites;
    std::shared_ptr<Engine::TextureAsset> buttonsDefault;

    void Start() override;
};

}  // namespace Quarlow::Projects::Ironhowl::Hud
