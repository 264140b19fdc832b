/*
 * Turns one state value into the look of a reward tile. Activate is the single way in: it stores
 * the state and derives the button, glows, caption and sunburst from it, so repeated calls with
 * the same state give the same look. Each widget is checked on its own, and an empty reference
 * skips just that part.
 */
#include "game/hud/RewardsRegularContent.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/UiAnimation.h"
#include "game/hud/HudTexts.h"

namespace Quarlow::Projects::Ironhowl {
namespace {

constexpr Engine::Color kClaimSunburst{1.0f, 0.6431373f, 0.0f, 0.5f};
constexpr Engine::Color kIdleSunburst{1.0f, 1.0f, 1.0f, 0.2f};

void Show(const Engine::Ref<Engine::Image>& image, bool shown) {
    if (Engine::Image* i = image.Get()) i->gameObject()->SetActive(shown);
}

// The sunburst turns while the tile can be claimed and rests otherwise.
void Animate(Engine::Image& sunburst, bool claimable) {
    Engine::UiAnimation* animation = sunburst.gameObject()->GetComponent<Engine::UiAnimation>();
    // A sunburst without an animation component still changes colour; it just does not turn.
    if (!animation) return;
    if (claimable) animation->Play("rotate");
    else animation->Stop("rotate");
}

}  // namespace

void RewardsRegularContent::Activate(RewardRegularState state) {
    state_ = state;
    const bool claimable = state == RewardRegularState::CLAIM;
    if (Engine::Button* button = buttonClaim.Get()) button->interactable = claimable;
    Show(imageGlow, claimable);
    Show(imageButtonGlow, claimable);
    rewardTimer = state == RewardRegularState::TIMER;
    if (Engine::Text* caption = textClaim.Get()) {
        // CLAIM reads "Watch" and LOADING reads "Loading..."; TIMER leaves the caption empty.
        if (state == RewardRegularState::CLAIM) caption->text = Hud::LocalizedText("rewardClaim");
        else if (state == RewardRegularState::LOADING) caption->text = Hud::LocalizedText("rewardLoading") + "...";
        else caption->text.clear();
    }
    if (Engine::Image* sunburst = imageSunburst.Get()) {
        sunburst->color = claimable ? kClaimSunburst : kIdleSunburst;
        Animate(*sunburst, claimable);
    }
    // In a scene with another name the text keeps whatever it had.
    if (Engine::Text* multiplier = textBust.Get())
        if (Engine::SceneManager::GetActiveScene().name() == "Game") multiplier->text = "x1.5";
}

}  // namespace Quarlow::Projects::Ironhowl
