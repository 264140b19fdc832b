// The end-of-match rewarded video: watching one raises the money multiplier to 1.5.
#include <sstream>

#include "engine/core/Log.h"
#include "game/analytics/AnalyticsLog.h"
#include "game/hud/HudHooks.h"
#include "game/hud/HudWidgets.h"
#include "game/hud/RewardsRegularContent.h"
#include "game/hud/UIManager.h"
#include "game/match/AudioManager.h"

namespace Quarlow::Projects::Ironhowl::Hud {

void UIManager::OpenReward() {
    Engine::Ref<UIManager> self(this);
    HudHooks::AdsManager.ShowRewardedVideo([self] {
        if (UIManager* hud = self.Get()) hud->GetReward();  // the match may be over by the time the video ends
    });
    Match::AudioManager::PlayButton();
}

void UIManager::GetReward() {
    boost = kRewardBoost;
    std::ostringstream text;
    text << "Earned x" << boost << " multiplier";
    if (HudHooks::MESSAGE.Show.handler) HudHooks::MESSAGE.Show("Congratulations", text.str());
    else Engine::Debug::Log("Congratulations: " + text.str());
    SetShown(videoReward, false);
    AnalyticsLog::LogEvent("Game", "reward", 1);
}

void UIManager::RewardButtonPlay() {
    if (UIManager* hud = main())
        if (RewardsRegularContent* reward = hud->videoReward.Get()) reward->Activate(RewardRegularState::CLAIM);
}

}  // namespace Quarlow::Projects::Ironhowl::Hud
