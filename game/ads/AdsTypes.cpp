/*
 * Describes the advert settings types to the engine's registry, pairing each text name with an
 * enum number or a member pointer. The enums come first, then the structs nested in or used beside
 * AdsSettings, then AdsSettings itself, and last the asset object whose one field, m_settings,
 * holds the settings. The code only fills the registry; it reads no settings and shows no advert.
 */
#include "engine/assets/Registry.h"
#include "game/ads/AdsSettings.h"

namespace Quarlow::Projects::Ironhowl::Ads {

// The compiler checks the member pointers but not the text names: renaming a member breaks the
// build here, while its string stays as it was until changed by hand.
void RegisterTypes() {
    using Engine::Registry;
    using S = AdsSettings;
    // The numbers are written out rather than taken from the enumerators, so a change to the enum
    // has to be repeated here.
    Registry::Enum<AdTypes>("AdTypes", {{"BANNER", 0},
                                        {"INTERSTITIAL", 1},
                                        {"REWARDED_VIDEO", 2},
                                        {"NATIVE_UNIFIED", 3},
                                        {"NATIVE_APPINSTALL", 4},
                                        {"NATIVE_CONTENT", 5},
                                        {"NATIVE_CUSTOM", 6}});
    // A number has a meaning only together with its enum: 1 is LARGE_BANNER here but INTERSTITIAL
    // in AdTypes, although BANNER is 0 in both.
    Registry::Enum<BannerTypes>("BannerTypes", {{"BANNER", 0},
                                                {"LARGE_BANNER", 1},
                                                {"MEDIUM_RECTANGLE", 2},
                                                {"FULL_BANNER", 3},
                                                {"LEADERBOARD", 4},
                                                {"SMART_BANNER", 5},
                                                {"CUSTOM", 6}});
    Registry::Enum<AdPosition>("AdPosition", {{"Top", 0},
                                              {"Bottom", 1},
                                              {"TopLeft", 2},
                                              {"TopRight", 3},
                                              {"BottomLeft", 4},
                                              {"BottomRight", 5},
                                              {"Center", 6}});
    // The dotted name carries the outer type, as TestMode is nested in AdsSettings.
    Registry::Enum<S::TestMode>("AdsSettings.TestMode", {{"Default", 0}, {"Release", 1}, {"Test", 2}});
    Registry::Enum<S::TestAds>("AdsSettings.TestAds", {{"NetworkTestAds", 0}, {"ReleaseTestAds", 1}});
    Registry::Struct<AdSource>("AdSource")
        .Field("appId", &AdSource::appId)
        .Field("banner", &AdSource::banner)
        .Field("interstitial", &AdSource::interstitial)
        .Field("rewardedVideo", &AdSource::rewardedVideo)
        .Field("nativeAd", &AdSource::nativeAd);
    Registry::Struct<S::BannerSettings>("AdsSettings.BannerSettings")
        .Field("m_defaultType", &S::BannerSettings::m_defaultType)
        .Field("m_customWidth", &S::BannerSettings::m_customWidth)
        .Field("m_customHeight", &S::BannerSettings::m_customHeight)
        .Field("m_priority", &S::BannerSettings::m_priority)
        .Field("m_position", &S::BannerSettings::m_position);
    // The Android and iOS IDs are both registered whatever the platform of the build.
    Registry::Struct<S::DisplayAds>("AdsSettings.DisplayAds")
        .Field("m_androidIDs", &S::DisplayAds::m_androidIDs)
        .Field("m_iosIDs", &S::DisplayAds::m_iosIDs)
        .Field("m_usedAds", &S::DisplayAds::m_usedAds)
        .Field("m_testAds", &S::DisplayAds::m_testAds)
        .Field("m_bannerSettings", &S::DisplayAds::m_bannerSettings);
    Registry::Struct<S::VideoAds>("AdsSettings.VideoAds")
        .Field("m_googlePlayAdID", &S::VideoAds::m_googlePlayAdID)
        .Field("m_appStoreAdID", &S::VideoAds::m_appStoreAdID)
        .Field("m_placementVideo", &S::VideoAds::m_placementVideo)
        .Field("m_placementRewardedVideo", &S::VideoAds::m_placementRewardedVideo);
    Registry::Struct<S>("AdsSettings")
        .Field("m_interstitialPauseDuration", &S::m_interstitialPauseDuration)
        .Field("m_testMode", &S::m_testMode)
        .Field("m_displayAds", &S::m_displayAds)
        .Field("m_videoAds", &S::m_videoAds);
    // Registered as an asset, unlike the plain structs above that serve as field types.
    Registry::Asset<AdsSettingsObject>("AdsSettingsObject").Field("m_settings", &AdsSettingsObject::m_settings);
}

}  // namespace Quarlow::Projects::Ironhowl::Ads
