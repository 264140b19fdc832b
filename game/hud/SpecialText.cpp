/*
 * Looks up the Text on its own object once, at start, and changes nothing when the object has
 * none.
 */
#include "game/hud/SpecialText.h"

#include "engine/runtime/GameObject.h"

namespace Quarlow::Projects::Ironhowl::Hud {

void SpecialText::Start() {
    textObj = gameObject()->GetComponent<Engine::Text>();
    Engine::Text* text = textObj.Get();
    if (!text) return;
    if (font) text->font = font;
    if (fontSize != 0) text->fontSize = fontSize;
    text->color = fontColor;
}

}  // namespace Quarlow::Projects::Ironhowl::Hud
