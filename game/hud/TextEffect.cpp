/*
 * Redraws a text as a grid of characters on each update. Update limits the sides, decodes the
 * gradient to code points and passes both with the clock to Plasma, which keeps no state and
 * returns UTF-8. With no gradient or no Text, it logs and disables itself.
 */
#include "game/hud/TextEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Utf8.h"

namespace Quarlow::Projects::Ironhowl::Hud {

std::string TextEffect::Plasma(std::u32string_view gradient, int width, int height, double s) {
    const int length = static_cast<int>(gradient.size());
    std::u32string text;
    // The 3 covers two dots and a line break per row: 10 by 10 reserves 130 code points.
    text.reserve(static_cast<size_t>(height) * static_cast<size_t>(width + 3));
    for (int r = 0; r < height; ++r) {
        text += U'.';
        for (int c = 0; c < width; ++c) {
            // With 16 characters the constant part is 256 + 8 = 264, and 264 % 16 = 8, so waves at
            // zero pick the middle character.
            const double v = 3.0 * std::sin(0.29 * r + 1.91 * s) + 4.0 * std::sin(1.93 * s - 0.27 * c) +
                             3.0 * std::sin(0.41 * c + 0.77 * s) * 3.0 * std::sin(0.65 * s - 0.51 * r) + 16.0 * length +
                             static_cast<double>(length / 2);
            const int index = static_cast<int>(v) % length;  // v stays above 0: the waves sum to at least -16
            text += gradient[static_cast<size_t>(index < 0 ? index + length : index)];
        }
        text += U".\n";
    }
    return Engine::Utf8::Encode(text);
}

void TextEffect::Awake() {
    // A Text that was already assigned is kept.
    if (!textMesh) textMesh = gameObject()->GetComponent<Engine::Text>();
}

void TextEffect::Update() {
    // The limits are written back to the fields and keep Plasma's sides at 1 or more.
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    if (charGradient.empty()) {
        Engine::Debug::LogWarning("No char gradient!");
        SetEnabled(false);  // once is enough: it would say so every frame
        return;
    }
    Engine::Text* text = textMesh.Get();
    if (!text) {
        Engine::Debug::LogError("TextEffect on '" + gameObject()->name() + "' needs a Text component to draw into");
        SetEnabled(false);
        return;
    }
    text->text = Plasma(Engine::Utf8::Decode(charGradient), width, height, Engine::Time::fixedTime());
}

}  // namespace Quarlow::Projects::Ironhowl::Hud
