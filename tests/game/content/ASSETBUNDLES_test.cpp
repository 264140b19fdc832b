// The older scene component of the bundle store, made from scene content as a designer would.
#include "engine/assets/Template.h"
#include "engine/runtime/Scene.h"
#include "tests/game/content/BundleStoreTestSupport.h"

namespace Quarlow::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Utils::ASSETBUNDLES;
using Utils::AssetBundles;

// Builds components through the template loader rather than by constructor, so the fields arrive
// as JSON text and the component lives in a scene. The scene decides its lifetime, which several
// tests rely on.
class ASSETBUNDLESTest : public BundleStoreTest {
protected:
    ASSETBUNDLESTest() {
        ASSETBUNDLES::RegisterType();
        // The component opens a scene of this name when it is done, so one must be registered. An
        // empty builder is enough, because only the name of the active scene is checked.
        Engine::SceneManager::RegisterScene("Menu", [](Engine::Scene&) {});
    }
    void TearDown() override {
        // The hooks are static and hold references to a test's local variables. They must be gone
        // before the next test, or a later load would call into a dead stack frame.
        ASSETBUNDLES::loadingScreen = {};
        BundleStoreTest::TearDown();
    }

    // A scene object carrying the component with these fields; a disabled one is never started.
    static ASSETBUNDLES* Create(const std::string& fields, bool enabled = true) {
        // The fields are pasted in unescaped, so the caller must pass a complete JSON object. "{}"
        // leaves each field at its default.
        const std::string document = R"({"name": "Bundles", "components": [{"type": "ASSETBUNDLES", "enabled": )" +
                                     std::string(enabled ? "true" : "false") + R"(, "fields": )" + fields + "}]}";
        Engine::AssetLoadContext context{"assets/bundles.json", "test template", {}};
        auto asset = std::dynamic_pointer_cast<Engine::TemplateAsset>(Engine::AssetLoaders::Load(
            std::span(reinterpret_cast<const uint8_t*>(document.data()), document.size()), context));
        EXPECT_TRUE(asset);
        // The result is a plain pointer that does not keep the component alive. A test that looks
        // at it after it may have been destroyed wraps it in Engine::Ref, which then tests false.
        return asset ? asset->Instantiate()->GetComponent<ASSETBUNDLES>() : nullptr;
    }

    static std::string ActiveScene() { return Engine::SceneManager::GetActiveScene().name(); }
};

TEST_F(ASSETBUNDLESTest, FirstInstanceIsMainWithItsKeysAndASecondDestroysItself) {
    // With no instance there is nowhere to read a key from, so it is empty instead of failing.
    EXPECT_EQ(ASSETBUNDLES::KeyCars(), "");
    ASSETBUNDLES* first = Create(R"({"loadType": "RESOURCES", "bundleCars": "trucks", "bundleArenas": "pits"})", false);
    ASSERT_TRUE(first);
    // Both components are disabled, so neither starts a load, yet the check for a second instance
    // still happens. The frame that follows lets the destruction take effect.
    Engine::Ref<ASSETBUNDLES> second(Create("{}", false));
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(ASSETBUNDLES::main(), first);
    EXPECT_EQ(first->loadType, ASSETBUNDLES::LOADTYPE::RESOURCES);
    EXPECT_EQ(ASSETBUNDLES::KeyCars(), "trucks");
    EXPECT_EQ(ASSETBUNDLES::KeyArenas(), "pits");
    // The two keys left out of the JSON keep their defaults, while the two given above replace
    // theirs.
    EXPECT_EQ(ASSETBUNDLES::KeyScenes(), "scenes");
    EXPECT_EQ(ASSETBUNDLES::KeyExtentions(), "extentions");
    // The list does not follow the component's keys: "cars" is in it although the cars key is now
    // "trucks".
    EXPECT_THAT(ASSETBUNDLES::Files(), ElementsAre("arenas", "cars", "extentions", "scenes"));
}

TEST_F(ASSETBUNDLESTest, StartHasTheStoreLoadCarsAndScenesThenOpensTheMenu) {
    std::vector<float> bar;
    ASSETBUNDLES::loadingScreen.LoadingValue = [&](float value) { bar.push_back(value); };
    Create("{}");
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Menu"; }));
    EXPECT_NE(Loaded("cars"), nullptr);
    EXPECT_NE(Loaded("scenes"), nullptr);
    // The load went through the AssetBundles store, so this component's own table stays empty.
    EXPECT_THAT(ASSETBUNDLES::Bundles(), IsEmpty());
    ASSERT_FALSE(bar.empty());
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    // A full bar is never reported: the end shows as the scene change, not as a value of 1.
    EXPECT_LT(bar.back(), 1.0f);
    EXPECT_FALSE(ASSETBUNDLES::main());  // it belonged to the scene that was replaced
}

TEST_F(ASSETBUNDLESTest, OwnTableLoadsOnceAndLoadAssetOnlyWarnsOfAnUnloadedBundle) {
    int finished = 0;
    ASSETBUNDLES::LoadBundleAsync("cars", nullptr, [&] { ++finished; });
    ASSERT_TRUE(RunUntil([&] { return finished == 1; }));
    ASSERT_TRUE(ASSETBUNDLES::Bundles().at("cars"));
    // The two stores keep separate tables, so a bundle loaded here is unknown to the other one.
    EXPECT_THAT(AssetBundles::bundles(), IsEmpty());

    ClearLog();
    ASSETBUNDLES::LoadBundleAsync("cars", nullptr, [&] { ++finished; });
    // For a bundle already in the table the completion runs inside the call, with no frame in
    // between.
    EXPECT_EQ(finished, 2);
    // Null here means "already loaded", not a failure; AssetBundles::LoadBundle returns the loaded
    // bundle in the same case. Each of the two repeated requests adds one warning.
    EXPECT_EQ(ASSETBUNDLES::LoadBundle("cars"), nullptr);
    EXPECT_THAT(Warnings(), ElementsAre("AssetBundle cars has been already loaded.", "AssetBundle cars has been already loaded."));

    struct Case { std::string key, subPath, path, warning; };
    // A name matches without regard to case or extension, and a full path works too. An asset
    // missing from a loaded bundle gives a silent null; only the unloaded bundle is warned about.
    for (const Case& c : std::vector<Case>{{"cars", "About", "assets/about.txt", ""},
                                           {"cars", "assets/about.txt", "assets/about.txt", ""},
                                           {"cars", "NoSuchCar", "", ""},
                                           {"arenas", "about", "", "AssetBundle arenas doesn't loaded."}}) {
        SCOPED_TRACE(c.key + " " + c.subPath);
        ClearLog();
        auto asset = ASSETBUNDLES::LoadAsset(c.key, c.subPath);
        EXPECT_EQ(asset ? asset->path() : "", c.path);
        if (c.warning.empty()) EXPECT_THAT(Messages(), IsEmpty());
        else EXPECT_THAT(Messages(), ElementsAre(c.warning));
    }
    EXPECT_EQ(ASSETBUNDLES::GetFullPath("cars", "about"), "assets/about.txt");
    ASSETBUNDLES::UnloadBundle("cars", false);
    EXPECT_THAT(ASSETBUNDLES::Bundles(), IsEmpty());
}

TEST_F(ASSETBUNDLESTest, LoadBundlesQueuesCarsArenasAndExtentionsLoggingPercent) {
    // The keys come from the instance and are empty without one, so it must exist before
    // LoadBundles. It is disabled so that its own start does not load anything alongside.
    Create("{}", false);
    std::vector<std::pair<float, size_t>> calls;  // value, bundles in the table at that moment
    bool finished = false;
    ASSETBUNDLES::LoadBundles([&] { finished = true; }, [&](float p) { calls.emplace_back(p, ASSETBUNDLES::Bundles().size()); });
    ASSERT_TRUE(RunUntil([&] { return finished; }));
    EXPECT_EQ(ASSETBUNDLES::Bundles().size(), 3u);
    for (const char* key : {"cars", "arenas", "extentions"}) EXPECT_TRUE(ASSETBUNDLES::Bundles().at(key)) << key;

    std::vector<std::string> percents;
    // Each bundle owns a third of the range, and the table size tells which one is loading. With
    // one bundle in the table a value must lie from 0.333 up to, but not including, 0.667.
    for (const auto& [value, i] : calls) {
        EXPECT_GE(value, static_cast<float>(i) / 3.0f) << value;
        EXPECT_LT(value, static_cast<float>(i + 1) / 3.0f) << value;
        // The cast cuts the fraction off, as the log does: two thirds becomes 66, not 67.
        percents.push_back(std::to_string(static_cast<int>(value * 100)));
    }
    EXPECT_EQ(Messages(Engine::LogType::Log), percents);
    EXPECT_THAT(percents, ::testing::IsSupersetOf({"0", "33", "66"}));
}

TEST_F(ASSETBUNDLESTest, PreInitializeShowsTheLoadingScreenThenOpensTheMenu) {
    struct Case { std::string loadType; bool hooked; size_t bundles; };
    // RESOURCES opens the menu without loading a bundle, while STREAMING_ASSETS first fills the
    // component's own table with three. The second case also runs without a Show hook, which must
    // not stop the flow.
    for (const Case& c : {Case{"RESOURCES", true, 0}, Case{"STREAMING_ASSETS", false, 3}}) {
        SCOPED_TRACE(c.loadType);
        Engine::SceneManager::LoadScene("Menu");  // a fresh scene for the component
        Frames(1);
        // The table is static and outlives scenes, so it is emptied for the count below to cover
        // this round only.
        ASSETBUNDLES::Bundles().clear();
        std::vector<bool> shows;  // instant flags
        if (c.hooked) ASSETBUNDLES::loadingScreen.Show = [&](bool instant, Utils::Action postCall) { shows.push_back(instant); postCall(); };
        ASSETBUNDLES* component = Create(R"({"loadType": ")" + c.loadType + R"("})", false);
        ASSERT_TRUE(component);
        // "Menu" is already the active scene before the call, so its name cannot tell when the
        // work is over. The loss of this component can.
        const Engine::Ref<ASSETBUNDLES> alive(component);
        component->PreInitialize();
        ASSERT_TRUE(RunUntil([&] { return !alive; }));  // destroyed with the scene the menu replaced
        EXPECT_EQ(ActiveScene(), "Menu");
        EXPECT_EQ(ASSETBUNDLES::Bundles().size(), c.bundles);
        EXPECT_EQ(shows, c.hooked ? std::vector<bool>{true} : std::vector<bool>{});
        // The hook refers to this round's vector, which dies here, and the next round has to run
        // without one.
        ASSETBUNDLES::loadingScreen = {};
    }
}

}  // namespace
}  // namespace Quarlow::Testing
