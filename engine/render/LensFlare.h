#pragma once
// A lens flare: glow sprites along the screen line from the light through the screen centre,
// shown while the light's point is on screen and not hidden behind geometry (fading in and out
// over about 1 / fadeSpeed seconds). On an object with a directional Light it is the sun's flare
// and sits in the sky, opposite the light's direction.
#include <vector>

#include "engine/core/Color.h"
#include "engine/runtime/Component.h"

namespace Engine {

class LensFlare final : public Component {
public:
    const char* TypeName() const override { return "LensFlare"; }

    float brightness = 1.0f;
    Color color = Color::white;
    float fadeSpeed = 3.0f;

    static const std::vector<LensFlare*>& All();
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
