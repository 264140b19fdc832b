#pragma once
// A reward tile of the rewards column. Here only what the end-of-match video offer draws: its
// states (claim button, glows, caption, sunburst colour and the multiplier text); the menu's
// timed and advert tiles build on it.
#include <cstdint>

#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Quarlow::Projects::Ironhowl {

enum class RewardRegularState : int32_t { CLAIM = 0, TIMER = 1, LOADING = 2 };

class RewardsRegularContent final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(RewardsRegularContent)

    Engine::Ref<Engine::Button> buttonClaim;
    Engine::Ref<Engine::Image> imageGlow, imageSunburst, imageButtonGlow;
    Engine::Ref<Engine::Text> textName, textClaim, textBust;
    bool rewardTimer = false;  // the tile shows a countdown

    void Activate(RewardRegularState state);
    RewardRegularState state() const { return state_; }

private:
    RewardRegularState state_ = RewardRegularState::LOADING;
};

}  // namespace Quarlow::Projects::Ironhowl
