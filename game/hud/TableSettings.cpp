/*
 * Copies its settings onto the texts below its object once, in Awake. Fields changed later do not
 * reach those texts until Awake runs again.
 */
#include "game/hud/TableSettings.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Quarlow::Projects::Ironhowl::Hud {

void TableSettings::Awake() {
    textSettings.clear();
    for (Engine::Text* text : gameObject()->GetComponentsInChildren<Engine::Text>(true)) {
        textSettings.emplace_back(text);
        text->font = font;
        text->fontStyle = fontStyle;
        text->fontSize = fontSize;
        text->color = fontColor;
        text->alignment = textAnchor;
        // Only the y size is written, so the width stays as laid out.
        if (Engine::RectTransform* rect = text->gameObject()->GetComponent<Engine::RectTransform>())
            rect->sizeDelta.y = textFieldWidth;
    }
}

}  // namespace Quarlow::Projects::Ironhowl::Hud
