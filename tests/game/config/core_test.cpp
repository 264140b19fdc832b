/*
 * Checks the configuration objects in two ways: on values built inside a test, and on assets read
 * through the resources folder. The application identity, the quality level and the showroom
 * callback are process-wide, so tests that change them must mind what they leave behind. The
 * shipped settings are loaded directly through Resources and not through the singleton accessors,
 * so that test does not depend on what another has already loaded.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <optional>

#include "engine/render/QualitySettings.h"
#include "engine/runtime/Application.h"
#include "game/config/Core.h"
#include "game/config/CoreObject.h"
#include "game/config/Gravik.h"
#include "game/config/GravikObject.h"
#include "game/config/SettingsObject.h"
#include "tests/game/config/ConfigTestSupport.h"

namespace Quarlow::Projects::Ironhowl {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using Testing::ConfigTest;
using Testing::LogCapture;

using CoreTest = ConfigTest;

TEST_F(CoreTest, BundleCollectionListsScenesCarsArenasExtensionsInThatOrder) {
    Core::Classes::Bundles bundles;
    // The keys are filled in the reverse of the expected order, so the result shows the order
    // collection() itself imposes.
    bundles.m_keyExtentions = "extentions";
    bundles.m_keyArenas = "arenas";
    bundles.m_keyCars = "cars";
    bundles.m_keyScenes = "scenes";
    EXPECT_THAT(bundles.collection(), ElementsAre("scenes", "cars", "arenas", "extentions"));
}

TEST_F(CoreTest, KeySizeParsesDecimalTextAndNeverLogsIt) {
    struct Case { const char* text; int size; bool warns; };
    // The whole text must be a number that fits: 2x4 is not read as 2, a leading space is refused,
    // and the eleven digits exceed a 32-bit int. Each failure gives size 0 and one warning.
    for (const Case& c : {Case{"16", 16, false}, Case{"32", 32, false}, Case{"", 0, true}, Case{"2x4", 0, true},
                          Case{" 24", 0, true}, Case{"99999999999", 0, true}}) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        Core::Classes::Bundles bundles;
        bundles.m_keySize = c.text;
        EXPECT_EQ(bundles.keySize(), c.size);
        const auto entries = log.Entries();
        EXPECT_EQ(entries.size(), c.warns ? 1u : 0u);
        for (const auto& entry : entries) {
            // An empty text is contained in every message, so the search would fail for it
            // whatever was logged.
            if (*c.text) {
                EXPECT_THAT(entry.message, Not(HasSubstr(c.text))) << "the key size is a secret";
            }
        }
    }
}

TEST_F(CoreTest, PaidOnlyWhenTheRunningIdentifierIsThePaidOne) {
    // The identity belongs to the whole process, so it is kept here and put back at the end.
    const Engine::ApplicationInfo original = Engine::Application::Info();
    Core::Classes::Project project;
    project.m_androidIDPaid = "com.quarlow.ironhowl.paid";
    project.m_appleIDFree = "1001";
    project.m_appleIDPaid = "1002";
    struct Case { const char* running; Enums::Version version; const char* storeId; };
    // The match is exact: a longer identifier that begins with the paid one and the same letters
    // in capitals both count as free.
    for (const Case& c : {Case{"com.quarlow.ironhowl.paid", Enums::Version::PAID, "1002"},
                          Case{"com.quarlow.ironhowl", Enums::Version::FREE, "1001"},
                          Case{"com.quarlow.ironhowl.paid.beta", Enums::Version::FREE, "1001"},
                          Case{"COM.QUARLOW.IRONHOWL.PAID", Enums::Version::FREE, "1001"}}) {
        SCOPED_TRACE(c.running);
        Engine::ApplicationInfo info = original;
        info.identifier = c.running;
        Engine::Application::Configure(info);
        EXPECT_EQ(project.version(), c.version);
        const ApplicationIdentifier id = project.identifier();
        // The bundle id is the running one as it stands, while the store id is chosen by the
        // version.
        EXPECT_EQ(id.BundleID(), c.running);
        EXPECT_EQ(id.IOSAppID(), c.storeId);
    }
    Engine::Application::Configure(original);
}

TEST_F(CoreTest, QualitySetStoresAndAppliesTheLevelThenAsksTheShowroom) {
    const Core::Classes::Project project;
    EXPECT_EQ(project.QualityGet(), 0) << "absent";

    // Starting from level 0 makes the change to 2 visible, so the later check cannot pass on a
    // level left by another test.
    Engine::QualitySettings::SetQualityLevel(0);
    project.QualitySet(2);
    EXPECT_EQ(Engine::Prefs::GetInt("quality"), 2);
    EXPECT_EQ(project.QualityGet(), 2);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 2) << "applied without a showroom";

    // An empty optional tells a callback that never ran from one that saw level 0.
    std::optional<int> levelSeenByShowroom;
    Core::Classes::Project::showroomLensFlareRecheck = [&] { levelSeenByShowroom = Engine::QualitySettings::GetQualityLevel(); };
    project.QualitySet(1);
    // The callback refers to a local of this test, so it must not outlive it.
    Core::Classes::Project::showroomLensFlareRecheck = nullptr;
    EXPECT_EQ(levelSeenByShowroom, 1) << "the re-check comes after the level is applied";
}

// The only test that touches the process-wide singletons: each stays loaded once found.
TEST_F(CoreTest, AMissingResourceLeavesTheAccessorEmptyUntilItAppears) {
    // Asking before the files exist proves that a failed lookup is not remembered: the same
    // accessors must succeed once the files are written below.
    EXPECT_EQ(CoreObject::main(), nullptr);
    EXPECT_EQ(Core::bundles(), nullptr);
    EXPECT_EQ(Core::backend(), nullptr);
    EXPECT_EQ(GravikObject::main(), nullptr);
    EXPECT_EQ(Gravik::start(), nullptr);

    // Only one key is given, nested as the objects are, so the accessor has to reach through
    // m_core and m_bundles to find it.
    WriteResource("Core.asset", R"({"type": "CoreObject", "fields": {"m_core": {"m_bundles": {"m_keyCars": "cars"}}}})");
    WriteResource("Gravik.asset", R"({"type": "GravikObject", "fields": {"m_settings": {"m_start": {"m_money": 77}}}})");
    CoreObject* core = CoreObject::main();
    // The pointers are asserted before use, because going on after a failed load would dereference
    // null.
    ASSERT_NE(core, nullptr);
    ASSERT_NE(Core::bundles(), nullptr);
    EXPECT_EQ(Core::bundles()->keyCars(), "cars");
    ASSERT_NE(Gravik::start(), nullptr);
    EXPECT_EQ(Gravik::start()->money(), 77);

    Engine::Resources::SetRoot(scratch_ / "elsewhere");
    EXPECT_EQ(CoreObject::main(), core) << "kept once loaded";
}

TEST_F(CoreTest, TheShippedSettingsLoadFromTheBakedResources) {
    Engine::Resources::SetRoot(BakedContent() / "resources");
    // Capturing starts before the first load, so any complaint about a shipped asset reaches the
    // final check.
    LogCapture log;

    const auto coreObject = Engine::Resources::Load<CoreObject>("Core");
    ASSERT_NE(coreObject, nullptr);
    const Core& core = coreObject->m_core;
    EXPECT_THAT(core.m_bundles.collection(), ElementsAre("scenes", "cars", "arenas", "extentions"));
    EXPECT_EQ(core.m_bundles.assetBundle(), Enums::AssetBundleType::Real);
    EXPECT_FALSE(core.m_bundles.encrypted());
    EXPECT_EQ(core.m_bundles.keySize(), 16);
    // The key may be longer than the 16 bytes taken from it, but never shorter.
    EXPECT_GE(core.m_bundles.key().size(), 16u) << "the cipher takes the first keySize bytes";
    EXPECT_THAT(core.m_backend.m_frameworks,
                ElementsAre(Enums::BackendModule::Analytics, Enums::BackendModule::CrashReporting));
    for (const std::string* url : {&core.m_legal.m_urlTerms, &core.m_legal.m_urlPrivacy, &core.m_social.m_urlFacebook,
                                   &core.m_social.m_urlTwitter, &core.m_social.m_urlInstagram, &core.m_social.m_urlYouTube,
                                   &core.m_project.m_urlLiveVersioniOS, &core.m_project.m_urlLiveVersionAndroid})
        EXPECT_THAT(*url, ::testing::StartsWith("https://"));
    // These texts have no fixed form to compare with, so they only have to be present.
    for (const std::string* text : {&core.m_legal.m_termsHeader, &core.m_legal.m_termsMessage, &core.m_legal.m_consentHeader,
                                    &core.m_legal.m_consentMessage, &core.m_social.m_rateUsMessage,
                                    &core.m_project.m_appleIDFree, &core.m_project.m_appleIDPaid, &core.m_project.m_androidIDPaid})
        EXPECT_FALSE(text->empty());
    // version() reports the paid edition only when these two are equal, so a difference makes this
    // build free.
    EXPECT_NE(core.m_project.m_androidIDPaid, Engine::Application::identifier()) << "this build is the free edition";

    const auto gravik = Engine::Resources::Load<GravikObject>("Gravik");
    ASSERT_NE(gravik, nullptr);
    EXPECT_EQ(gravik->m_settings.m_start.money(), 500);
    EXPECT_EQ(gravik->m_settings.m_start.quality(), 2);

    EXPECT_NE(SettingsObject::Load(), nullptr);
    // The message after the check is evaluated only when it fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl
