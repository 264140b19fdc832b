#pragma once
// Where the match screens call into features built later: the adverts manager (banner, rewarded
// video) and the shared message box. Each feature sets its slots when it starts; an empty slot
// does nothing (no banner, no video is ever loaded, the message goes to the log instead).
#include <functional>
#include <string>

#include "game/boot/BootHooks.h"

namespace Quarlow::Projects::Ironhowl::Hud {

struct HudHooks {
    struct AdsHooks {
        BootHook<> ShowBanner;
        BootHook<> HideBanner;
        std::function<bool()> IsRewardedVideoLoaded;
        BootHook<std::function<void()> /*onCompleted*/> ShowRewardedVideo;
    };
    struct MessageHooks {
        BootHook<const std::string& /*header*/, const std::string& /*text*/> Show;
    };

    static inline AdsHooks AdsManager;
    static inline MessageHooks MESSAGE;

    static bool RewardedVideoLoaded() { return AdsManager.IsRewardedVideoLoaded && AdsManager.IsRewardedVideoLoaded(); }

    // Empties every slot (tests, and a feature that goes away).
    static void Reset() {
        AdsManager = {};
        MESSAGE = {};
    }
};

}  // namespace Quarlow::Projects::Ironhowl::Hud
