/*
 * Describes the configuration types to the engine's registry by pairing stored names with
 * enumeration numbers or member pointers. The pieces nest: enumerations serve as field types,
 * blocks such as Legal sit inside Core or Gravik, and the outer blocks sit inside the asset
 * classes that are loaded. The small blocks are registered first and their holders after them.
 */
#include "game/config/ConfigTypes.h"

#include "engine/assets/Registry.h"
#include "game/config/CoreObject.h"
#include "game/config/GravikObject.h"
#include "game/config/SettingsObject.h"

namespace Quarlow::Projects::Ironhowl::Config {

void RegisterTypes() {
    using Engine::Registry;
    using Classes = Core::Classes;

    // The numbers are written out by hand and must agree with Enums.h, so 1 here has to stay
    // AssetBundleType::Virtual.
    Registry::Enum<Enums::AssetBundleType>("Enums.AssetBundleType", {{"Real", 0}, {"Virtual", 1}});
    // These strings are separate from the C++ enumerators: renaming one in Enums.h leaves the
    // registered name unchanged, while renumbering there must be repeated here.
    Registry::Enum<Enums::BackendModule>("Enums.BackendModule", {{"Analytics", 0},
                                                                  {"Authentication", 1},
                                                                  {"DynamicLinks", 2},
                                                                  {"Databasse", 3},
                                                                  {"CrashReporting", 4}});

    // Field names repeat the member names but are not derived from them, so a renamed member keeps
    // its registered name until the string is changed too.
    Registry::Struct<Classes::Legal>("Core.Classes.Legal")
        .Field("m_termsHeader", &Classes::Legal::m_termsHeader)
        .Field("m_termsMessage", &Classes::Legal::m_termsMessage)
        .Field("m_consentHeader", &Classes::Legal::m_consentHeader)
        .Field("m_consentMessage", &Classes::Legal::m_consentMessage)
        .Field("m_urlTerms", &Classes::Legal::m_urlTerms)
        .Field("m_urlPrivacy", &Classes::Legal::m_urlPrivacy);
    Registry::Struct<Classes::Social>("Core.Classes.Social")
        .Field("m_rateUsMessage", &Classes::Social::m_rateUsMessage)
        .Field("m_urlFacebook", &Classes::Social::m_urlFacebook)
        .Field("m_urlTwitter", &Classes::Social::m_urlTwitter)
        .Field("m_urlInstagram", &Classes::Social::m_urlInstagram)
        .Field("m_urlYouTube", &Classes::Social::m_urlYouTube);
    // m_keySize is registered as the text it is; Bundles::keySize() turns it into a number on each
    // call.
    Registry::Struct<Classes::Bundles>("Core.Classes.Bundles")
        .Field("m_assetBundle", &Classes::Bundles::m_assetBundle)
        .Field("m_keyScenes", &Classes::Bundles::m_keyScenes)
        .Field("m_keyCars", &Classes::Bundles::m_keyCars)
        .Field("m_keyArenas", &Classes::Bundles::m_keyArenas)
        .Field("m_keyExtentions", &Classes::Bundles::m_keyExtentions)
        .Field("m_encrypted", &Classes::Bundles::m_encrypted)
        .Field("m_keySize", &Classes::Bundles::m_keySize)
        .Field("m_key", &Classes::Bundles::m_key);
    Registry::Struct<Classes::Project>("Core.Classes.Project")
        .Field("m_appleIDFree", &Classes::Project::m_appleIDFree)
        .Field("m_appleIDPaid", &Classes::Project::m_appleIDPaid)
        .Field("m_urlLiveVersioniOS", &Classes::Project::m_urlLiveVersioniOS)
        .Field("m_urlLiveVersionAndroid", &Classes::Project::m_urlLiveVersionAndroid)
        .Field("m_androidIDPaid", &Classes::Project::m_androidIDPaid);
    // The two flags are run-time state, not settings.
    Registry::Struct<BackendSettings>("BackendSettings").Field("m_frameworks", &BackendSettings::m_frameworks);
    Registry::Struct<Core>("Core")
        .Field("m_legal", &Core::m_legal)
        .Field("m_social", &Core::m_social)
        .Field("m_bundles", &Core::m_bundles)
        .Field("m_project", &Core::m_project)
        .Field("m_backend", &Core::m_backend);
    Registry::Asset<CoreObject>("CoreObject").Field("m_core", &CoreObject::m_core);

    Registry::Struct<Gravik::Classes::Start>("Gravik.Classes.Start")
        .Field("m_money", &Gravik::Classes::Start::m_money)
        .Field("m_quality", &Gravik::Classes::Start::m_quality);
    Registry::Struct<Gravik>("Gravik").Field("m_start", &Gravik::m_start);
    // The block is called m_settings here but m_core in CoreObject; each string follows its own
    // class.
    Registry::Asset<GravikObject>("GravikObject").Field("m_settings", &GravikObject::m_settings);

    // Settings has no members, so it has no fields; a setting added to the class needs a Field
    // here as well.
    Registry::Struct<Settings>("Settings");
    Registry::Asset<SettingsObject>("SettingsObject").Field("instance", &SettingsObject::instance);
}

}  // namespace Quarlow::Projects::Ironhowl::Config
