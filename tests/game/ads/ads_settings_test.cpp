/*
 * Checks the advert settings against the shipped resource, against no resource at all and against
 * a small one written by the test. Which of these a test sees depends on the resource root, so
 * UseBakedResources has to come before the first question to AdsSettings. The flag that removes
 * adverts lives in Prefs, apart from the resource, and IsAdsEnabled needs both to agree.
 */
#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Application.h"
#include "game/ads/AdsSettings.h"
#include "tests/game/config/ConfigTestSupport.h"

namespace Quarlow::Projects::Ironhowl::Ads {
namespace {

using Testing::LogCapture;

class AdsSettingsTest : public Quarlow::Testing::ConfigTest {
protected:
    AdsSettingsTest() { RegisterTypes(); }
    void UseBakedResources() { Engine::Resources::SetRoot(BakedContent() / "resources"); }
};

TEST_F(AdsSettingsTest, TheShippedResourceLoadsWithItsPacingAndBannerSettings) {
    UseBakedResources();
    LogCapture log;
    AdsSettings* settings = AdsSettings::settings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(AdsSettings::interstitialPauseDuration(), 60.0f);
    EXPECT_EQ(settings->m_testMode, AdsSettings::TestMode::Default);
    EXPECT_THAT(AdsSettings::displayAds().m_usedAds,
                ::testing::ElementsAre(AdTypes::BANNER, AdTypes::INTERSTITIAL, AdTypes::REWARDED_VIDEO));
    EXPECT_EQ(AdsSettings::displayAds().m_bannerSettings.m_position, AdPosition::Bottom);
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
}

TEST_F(AdsSettingsTest, AdvertsAreAllowedOnlyWhileTheRemoveFlagIsZeroInTheFreeEdition) {
    UseBakedResources();  // the shipped configuration is the free edition
    struct Case { std::optional<int> stored; bool enabled; };
    // A missing flag counts as 0. Any other number turns adverts off, including 2 and -1, not just
    // the 1 that the setter writes.
    for (const Case& c : {Case{std::nullopt, true}, Case{0, true}, Case{1, false}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "unset");
        // Clears what the previous case stored; the unset case depends on it.
        Engine::Prefs::DeleteKey(AdsSettings::keyRemoveAds);
        if (c.stored) Engine::Prefs::SetInt(AdsSettings::keyRemoveAds, *c.stored);
        EXPECT_EQ(AdsSettings::IsAdsEnabled(), c.enabled);
    }
    // The stored flag means "removed", so it is the inverse of the argument: false writes 1 and
    // true writes 0.
    AdsSettings::IsAdsEnabled(false);
    EXPECT_EQ(Engine::Prefs::GetInt(AdsSettings::keyRemoveAds), 1);
    AdsSettings::IsAdsEnabled(true);
    EXPECT_EQ(Engine::Prefs::GetInt(AdsSettings::keyRemoveAds), 0);
}

TEST_F(AdsSettingsTest, WithoutTheConfigurationTheEditionIsUnknownAndAdvertsStayOff) {
    // The baked resources are not selected here, so adverts are off because the edition is
    // unknown, whatever the flag says.
    EXPECT_FALSE(AdsSettings::IsAdsEnabled());
    EXPECT_EQ(AdsSettings::interstitialPauseDuration(), 60.0f) << "defaults answer without the resource";
}

TEST_F(AdsSettingsTest, TestModeFollowsItsSettingAndDefaultsToDevelopmentBuilds) {
    WriteResource("AdsSettings.asset", R"({"type": "AdsSettingsObject", "fields": {"m_settings": {"m_testMode": "Test"}}})");
    ASSERT_NE(AdsSettings::settings(), nullptr);
    struct Case { AdsSettings::TestMode mode; bool enabled; };
    // Asked at run time, so the Default case holds in development and release builds alike.
    const bool development = Engine::Application::isDevelopmentBuild();
    for (const Case& c : {Case{AdsSettings::TestMode::Test, true}, Case{AdsSettings::TestMode::Release, false},
                          Case{AdsSettings::TestMode::Default, development}}) {
        // Changes the loaded object in place. This works because settings() hands out the same
        // object that IsTestModeEnabled reads.
        AdsSettings::settings()->m_testMode = c.mode;
        EXPECT_EQ(AdsSettings::IsTestModeEnabled(), c.enabled) << static_cast<int>(c.mode);
    }
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Ads
