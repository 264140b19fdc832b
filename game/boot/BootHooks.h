#pragma once
// Where the boot sequence and the scene changes call into features that are built later: the
// message box, the main menu, the showroom, the adverts manager, cross-promotion and the click
// sound. Each feature
// sets its slots when it starts; an empty slot does nothing, so boot works without them.
#include <functional>
#include <string>

namespace Quarlow::Projects::Ironhowl {

template <class... Args>
class BootHook {
public:
    std::function<void(Args...)> handler;

    void operator()(Args... args) const {
        if (handler) handler(args...);
    }
};

struct BootHooks {
    struct MessageHooks {
        BootHook<> Initialize;
    };
    struct MenuHooks {
        BootHook<> Initialize;
    };
    struct ShowroomHooks {
        BootHook<> Initialize;
    };
    struct AdsHooks {
        BootHook<> Initialize;
        BootHook<> ShowInterstitial;
        BootHook<const std::string& /*placement*/, float /*intervalSeconds*/> ShowInterstitialRepeating;
    };
    struct PromoHooks {
        BootHook<> Initialize;
        BootHook<> PromoBannerCheck;
        BootHook<> PromoBannerShowWithRate;
    };
    struct AudioHooks {
        BootHook<> PlayButton;
    };

    static inline MessageHooks MESSAGE;        // MESSAGE.Initialize
    static inline MenuHooks UIMenuManager;     // UIMenuManager.Initialize
    static inline ShowroomHooks ChangeItem;    // ChangeItem.Initialize
    static inline AdsHooks AdsManager;         // AdsManager.Initialize, ShowInterstitial(Repeating)
    static inline PromoHooks Promo;            // Promo.Initialize, Promo.PromoBanner.Check / ShowWithRate
    static inline AudioHooks AudioManager;     // AudioManager.PlayButton, after a boot button's action

    // Empties every slot (tests, and a feature that goes away).
    static void Reset() {
        MESSAGE = {};
        UIMenuManager = {};
        ChangeItem = {};
        AdsManager = {};
        Promo = {};
        AudioManager = {};
    }
};

}  // namespace Quarlow::Projects::Ironhowl
