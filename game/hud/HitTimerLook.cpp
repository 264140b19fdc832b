#include "game/hud/HitTimerLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace Quarlow::Projects::Ironhowl::Hud {

HitTimerLook LookOfHitTimer(float elapsed, float limit, int maxFontSize) {
    namespace Mathf = Engine::Mathf;
    using Engine::Color;
    HitTimerLook look;
    // Past the limit the car is wrecked in the same frame; the timer never reads below 0.
    look.text = std::to_string(std::max(0, Mathf::CeilToInt(limit - elapsed)));
    look.color = elapsed < limit / 2.0f ? Color::Lerp(Color::white, Color::yellow, (elapsed - 0.1f * limit) / (0.4f * limit))
                                        : Color::Lerp(Color::yellow, Color::red, (elapsed - 0.6f * limit) / (0.4f * limit));
    look.fontSize = static_cast<int>(Mathf::Lerp(20.0f, static_cast<float>(maxFontSize), elapsed / limit));
    return look;
}

}  // namespace Quarlow::Projects::Ironhowl::Hud
