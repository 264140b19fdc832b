/*
 * Looks the advert settings up again on every read, falling back to built-in defaults, and
 * combines the stored remove-ads flag with the project's edition to decide whether adverts may
 * run.
 */
#include "game/ads/AdsSettings.h"

#include "engine/prefs/Prefs.h"
#include "engine/runtime/Application.h"
#include "game/config/Core.h"
#include "game/config/ResourceSingleton.h"

namespace Quarlow::Projects::Ironhowl::Ads {

namespace {

const AdsSettings& SettingsOrDefaults() {
    // Static, so the references that displayAds and videoAds return stay valid after the call.
    static const AdsSettings defaults;
    const AdsSettings* loaded = AdsSettings::settings();
    return loaded ? *loaded : defaults;
}

}  // namespace

AdsSettingsObject* AdsSettingsObject::main() { return LoadResourceSingleton<AdsSettingsObject>("AdsSettings"); }

AdsSettings* AdsSettings::settings() {
    AdsSettingsObject* object = AdsSettingsObject::main();
    return object ? object->settings() : nullptr;
}

bool AdsSettings::IsAdsEnabled() {
    const Core::Classes::Project* project = Core::project();
    // Without the configuration the edition is unknown: no adverts.
    const bool freeEdition = project && project->version() == Enums::Version::FREE;
    // The flag is stored as 1 for removed, so a missing key reads as 0 and leaves adverts on in
    // the free edition.
    return Engine::Prefs::GetInt(keyRemoveAds, 0) == 0 && freeEdition;
}

void AdsSettings::IsAdsEnabled(bool enabled) { Engine::Prefs::SetInt(keyRemoveAds, enabled ? 0 : 1); }

bool AdsSettings::IsTestModeEnabled() {
    // A value outside the three named modes matches no case and, like Default, ends at the build
    // check.
    switch (SettingsOrDefaults().m_testMode) {
        case TestMode::Test: return true;
        case TestMode::Release: return false;
        case TestMode::Default: break;
    }
    return Engine::Application::isDevelopmentBuild();
}

float AdsSettings::interstitialPauseDuration() { return SettingsOrDefaults().m_interstitialPauseDuration; }
const AdsSettings::DisplayAds& AdsSettings::displayAds() { return SettingsOrDefaults().m_displayAds; }
const AdsSettings::VideoAds& AdsSettings::videoAds() { return SettingsOrDefaults().m_videoAds; }

}  // namespace Quarlow::Projects::Ironhowl::Ads
