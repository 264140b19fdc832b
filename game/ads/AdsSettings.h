#pragma once
// The adverts' settings, shipped in the built-in resource "AdsSettings": the pacing of
// interstitials, the test mode and the unit ids of the two ad networks. The static accessors
// read the loaded resource; without it they answer with the defaults below.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace Quarlow::Projects::Ironhowl::Ads {

enum class AdTypes : int32_t {
    BANNER = 0,
    INTERSTITIAL = 1,
    REWARDED_VIDEO = 2,
    NATIVE_UNIFIED = 3,
    NATIVE_APPINSTALL = 4,
    NATIVE_CONTENT = 5,
    NATIVE_CUSTOM = 6
};
enum class BannerTypes : int32_t {
    BANNER = 0,
    LARGE_BANNER = 1,
    MEDIUM_RECTANGLE = 2,
    FULL_BANNER = 3,
    LEADERBOARD = 4,
    SMART_BANNER = 5,
    CUSTOM = 6
};
// Where the display network places its banner.
enum class AdPosition : int32_t { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// The unit ids of one store.
struct AdSource {
    std::string appId;
    std::string banner;
    std::string interstitial;
    std::string rewardedVideo;
    std::string nativeAd;
};

class AdsSettings {
public:
    enum class TestMode : int32_t { Default = 0, Release = 1, Test = 2 };
    enum class TestAds : int32_t { NetworkTestAds = 0, ReleaseTestAds = 1 };

    struct BannerSettings {
        BannerTypes m_defaultType = BannerTypes::BANNER;
        int32_t m_customWidth = 0;
        int32_t m_customHeight = 0;
        std::vector<BannerTypes> m_priority;
        AdPosition m_position = AdPosition::Bottom;
    };
    struct DisplayAds {
        AdSource m_androidIDs;
        AdSource m_iosIDs;
        std::vector<AdTypes> m_usedAds;
        TestAds m_testAds = TestAds::NetworkTestAds;
        BannerSettings m_bannerSettings;
    };
    struct VideoAds {
        std::string m_googlePlayAdID;
        std::string m_appStoreAdID;
        std::string m_placementVideo;
        std::string m_placementRewardedVideo;
    };

    float m_interstitialPauseDuration = 60.0f;
    TestMode m_testMode = TestMode::Default;
    static constexpr std::string_view keyRemoveAds = "parameter_remove_ads";
    DisplayAds m_displayAds;
    VideoAds m_videoAds;

    // The loaded resource's settings; nullptr while it cannot be loaded.
    static AdsSettings* settings();
    // Adverts are allowed: the remove-ads flag is not stored and this is the free edition.
    static bool IsAdsEnabled();
    // Stores the remove-ads flag as the inverse of enabled.
    static void IsAdsEnabled(bool enabled);
    // Test: always; Release: never; Default: in development builds only.
    static bool IsTestModeEnabled();
    static float interstitialPauseDuration();
    static const DisplayAds& displayAds();
    static const VideoAds& videoAds();
};

// The settings asset that carries AdsSettings.
class AdsSettingsObject final : public Engine::Asset {
public:
    // Kept for the rest of the process once loaded; while the resource is missing, every call
    // tries again (and gives nullptr). Main thread.
    static AdsSettingsObject* main();
    AdsSettings* settings() { return &m_settings; }

    AdsSettings m_settings;
};

// Registers the settings types with the engine's registry, so the resource can be read.
void RegisterTypes();

}  // namespace Quarlow::Projects::Ironhowl::Ads
