#pragma once
// A decorative plasma of characters: every frame its text becomes `height` rows of `width`
// characters picked from charGradient by overlapping sine waves over the fixed-step clock, each
// row framed by dots. It draws into the Text on its object.
#include <string>
#include <string_view>

#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"
#include "engine/ui/Text.h"

namespace Quarlow::Projects::Ironhowl::Hud {

class TextEffect final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(TextEffect)

    static constexpr int kMaxSide = 100;

    std::string charGradient = " \u00B8.:oOQ@&8*\u00BA\u00B0\"'\u00B4";  // dark to bright, UTF-8
    int width = 10;
    int height = 10;
    Engine::Ref<Engine::Text> textMesh;

    // The plasma at clock s, from a gradient of code points (not empty); width and height >= 1.
    static std::string Plasma(std::u32string_view gradient, int width, int height, double s);

    void Awake() override;
    void Update() override;
};

}  // namespace Quarlow::Projects::Ironhowl::Hud
