#pragma once
// A floating score on the HUD: placed and coloured when it starts, then fading out over its
// lifetime (the HUD destroys it when the time is up). Three kinds, by description:
//   ""           a hit: " +90" at a random x, coloured by the score's band
//   "x"          the player's destruction count: "x2", orange, larger
//   any other    a bonus: "Destruction +500", dark red
#include <string>

#include "engine/assets/Registry.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/runtime/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Quarlow::Projects::Ironhowl::Hud {

class ScoresAnimation final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(ScoresAnimation)

    Engine::Ref<Engine::RectTransform> rTrans;
    Engine::Ref<Engine::Text> textComponent;
    Engine::Color textColor = Engine::Color::white;
    int scores = 0;
    std::string description;
    float duration = 2.0f;
    float speed = 0.0f;
    Engine::Vector2 x{300.0f, 0.0f};

    // The colour of a hit worth scores points: white → green below 50, green → yellow below
    // 100, yellow → red below 150, red → blue below 200, blue → black from 200.
    static Engine::Color BandColor(int scores);

    void Start() override;
    void Update() override;

private:
    void Place(float x, const Engine::Color& color, int extraFontSize, std::string text);
};

}  // namespace Quarlow::Projects::Ironhowl::Hud
