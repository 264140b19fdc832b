#pragma once
// Styles the text on its object when it starts: the font when one is given, the size when not
// zero, and always the colour.
#include <memory>

#include "engine/assets/Registry.h"
#include "engine/core/Color.h"
#include "engine/runtime/Component.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace Quarlow::Projects::Ironhowl::Hud {

class SpecialText final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(SpecialText)

    int fontSize = 0;
    std::shared_ptr<Engine::Font> font;
    Engine::Color fontColor = Engine::Color::white;
    Engine::Ref<Engine::Text> textObj;

    void Start() override;
};

}  // namespace Quarlow::Projects::Ironhowl::Hud
