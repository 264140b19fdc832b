#pragma once
// Gives every text below its object one look: font, style, size, colour, alignment and a row
// height, so a table's cells are styled in one place.
#include <memory>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/core/Color.h"
#include "engine/runtime/Component.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace Quarlow::Projects::Ironhowl::Hud {

class TableSettings final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(TableSettings)

    std::shared_ptr<Engine::Font> font;  // null: the default font
    Engine::FontStyle fontStyle = Engine::FontStyle::Normal;
    int fontSize = 32;
    Engine::Color fontColor = Engine::Color::white;
    Engine::TextAnchor textAnchor = Engine::TextAnchor::MiddleLeft;
    float textFieldWidth = 50.0f;  // the height every text's rectangle gets
    std::vector<Engine::Ref<Engine::Text>> textSettings;

    void Awake() override;
};

}  // namespace Quarlow::Projects::Ironhowl::Hud
