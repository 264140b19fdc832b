/*
 * Checks how an asset's name is taken from its path, that each settings load looks the resource up
 * afresh, and that asking a bundle that is not loaded gives null and one warning naming it.
 */
#include <gmock/gmock.h>

#include "game/config/SettingsAssetLoader.h"
#include "game/config/SettingsObject.h"
#include "tests/game/config/ConfigTestSupport.h"

namespace Quarlow::Projects::Ironhowl {
namespace {

using Testing::ConfigTest;
using Testing::LogCapture;

using SettingsLoaderTest = ConfigTest;

TEST_F(SettingsLoaderTest, TheAssetNameIsTheFileNameWithoutItsExtension) {
    struct Case { const char* path; const char* name; };
    // Only the last extension is cut, and only from the last path segment: "a/Promo.v2.asset"
    // gives "Promo.v2", while the dot in the folder of "a/b.c/Promo" is left alone.
    for (const Case& c : {Case{"Assets/GameSettings/AssetBundle/Assets.asset", "Assets"},
                          Case{"Assets/GameSettings/Resources/Settings.asset", "Settings"}, Case{"Core.asset", "Core"},
                          Case{"a/b.c/Promo", "Promo"}, Case{"a/Promo.v2.asset", "Promo.v2"}})
        EXPECT_EQ(SettingsAssetLoader::AssetNameOf(c.path), c.name) << c.path;
}

TEST_F(SettingsLoaderTest, SettingsComeFromTheResourcesOnEveryLoad) {
    // This miss has to come before the resource is written: it shows that a failed load is not
    // remembered.
    EXPECT_EQ(SettingsObject::Load(), nullptr) << "missing";
    WriteResource("Settings.asset", R"({"type": "SettingsObject", "fields": {"instance": {}}})");
    EXPECT_NE(SettingsObject::Load(), nullptr) << "looked up again, found";
    EXPECT_NE(SettingsObject::Load("Elsewhere/Settings.asset"), nullptr);
}

TEST_F(SettingsLoaderTest, ABundleThatIsNotLoadedYieldsNothingWithAWarning) {
    LogCapture log;
    EXPECT_EQ(SettingsObject::LoadFromAssetBundle("extentions", "Assets/GameSettings/Resources/Settings.asset"), nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_THAT(log.Entries()[0].message, ::testing::HasSubstr("extentions"));
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl
