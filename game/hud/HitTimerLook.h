#pragma once
// How the hit timer shows a car's time without damage: the whole seconds left, a colour from
// white through yellow (half time) to red (time up), and a font that grows from 20 to the
// text's largest size.
#include <string>

#include "engine/core/Color.h"

namespace Quarlow::Projects::Ironhowl::Hud {

struct HitTimerLook {
    std::string text;
    Engine::Color color;
    int fontSize = 0;
};

// elapsed: seconds since the car was last damaged; limit: the match's hit timer (> 0).
HitTimerLook LookOfHitTimer(float elapsed, float limit, int maxFontSize);

}  // namespace Quarlow::Projects::Ironhowl::Hud
