// The static bundle store on the build's baked bundles and on small bundles made here.
#include <regex>

#include "engine/runtime/Scene.h"
#include "game/content/AssetBundlesMono.h"
#include "tests/game/content/BundleStoreTestSupport.h"

namespace Quarlow::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Utils::AssetBundles;
using Utils::AssetBundlesMono;

using AssetBundlesTest = BundleStoreTest;

// Bundles with the names the lookups are about, in the streaming-assets folder of the test.
class AssetBundlesLookupTest : public BundleStoreTest {
protected:
    AssetBundlesLookupTest() {
        // The entry order matters in these bundles, because lookups with several matches are
        // decided by it. Names are lower case while the tests ask in mixed case.
        WriteBundle(scratch_ / "extentions", {{"assets/gamesettings/assetbundle/assets.asset", "{}"},
                                              {"assets/gamesettings/assetsmore.txt", "not the catalog"}});
        // Two entries share the file name truck.txt and the part "cars/truck", and their texts
        // tell which one a lookup chose.
        WriteBundle(scratch_ / "cars", {{"assets/cars/truck.txt", "first truck"},
                                        {"assets/cars/bus.txt", "bus"},
                                        {"assets/old/cars/truck.txt", "second truck"}});
        const std::string scene = R"({"objects": [{"name": "Ground"}]})";
        // "game" is also part of testgame.scene, which comes later, so a search for it has two
        // candidates.
        WriteBundle(scratch_ / "scenes", {{"assets/scenes/menu.scene", scene},
                                          {"assets/scenes/game.scene", scene},
                                          {"assets/scenes/testgame.scene", scene}});
        // The base fixture points at the baked bundles, so the folder has to be switched before
        // the loads below.
        UseStreamingAssets(scratch_);
        for (const char* key : {"extentions", "cars", "scenes"}) EXPECT_TRUE(AssetBundles::LoadBundle(key)) << key;
        // Drops whatever the loading logged, so that a test can demand an empty log.
        ClearLog();
    }
};

TEST_F(AssetBundlesTest, ListProgressRisesThroughOneQuarterPerBundle) {
    std::vector<std::pair<float, int>> calls;  // value, bundles of the list loaded at that moment
    int completions = 0;
    // Counts filled entries only, since the table can also hold a key whose bundle failed to load.
    auto loadedCount = [] {
        int n = 0;
        for (const std::string& key : kBundleKeys) n += Loaded(key) != nullptr;
        return n;
    };
    AssetBundles::LoadBundlesAsync(kBundleKeys, false, [&](float p) { calls.emplace_back(p, loadedCount()); },
                                   [&] {
                                       ++completions;
                                       // The completion must run after the last bundle is in the
                                       // table, as callers use the bundles from it.
                                       EXPECT_EQ(loadedCount(), 4);
                                   });
    ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
    // Extra frames give a second, unwanted completion the chance to show itself.
    Frames(3);
    EXPECT_EQ(completions, 1);
    ASSERT_FALSE(calls.empty());
    std::vector<int> quartersSeen;
    for (size_t n = 0; n < calls.size(); ++n) {
        // The number already loaded is also the index of the bundle in progress. With two loaded,
        // a value must be at least 0.5 and below 0.75; the strict upper bound also means that 1 is
        // never reported.
        const auto [value, i] = calls[n];
        SCOPED_TRACE(testing::Message() << "call " << n << ": " << value << " while bundle " << i << " loads");
        EXPECT_GE(value, 0.25f * i);
        EXPECT_LT(value, 0.25f * (i + 1));
        if (n > 0) {
            EXPECT_GE(value, calls[n - 1].first);
        }
        // Runs of the same number are folded, so 0, 0, 1, 2, 2, 3 becomes 0, 1, 2, 3. A bundle
        // that reported no progress, or two loading out of turn, would break the list.
        if (quartersSeen.empty() || quartersSeen.back() != i) quartersSeen.push_back(i);
    }
    EXPECT_THAT(quartersSeen, ElementsAre(0, 1, 2, 3));

    // Asked again, every bundle is loaded: complete in the same call, no progress.
    calls.clear();
    AssetBundles::LoadBundlesAsync(kBundleKeys, false, [&](float p) { calls.emplace_back(p, -1); }, [&] { ++completions; });
    // Checked without running a frame, which proves that the completion came from inside the call.
    EXPECT_EQ(completions, 2);
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(AssetBundlesTest, VirtualModeSkipsEveryOperationWithItsWarning) {
    settings().m_assetBundle = Projects::Ironhowl::Enums::AssetBundleType::Virtual;
    struct Case {
        std::string warning;  // empty: silent
        std::function<void(std::vector<std::string>& calls)> run;
    };
    // The callbacks keep a reference to the caller's list, so the list must outlive them; in this
    // test it lives until the end of the round.
    auto recordLoad = [](std::vector<std::string>& calls) {
        return std::pair{[&calls](float p) { calls.push_back("loading " + std::to_string(p)); }, [&calls] { calls.push_back("complete"); }};
    };
    // A skipped load still reports full progress and then completes, so a caller waiting for it
    // goes on. std::to_string prints six decimals, hence "1.000000".
    const std::vector<std::string> loadCalls = {"loading 1.000000", "complete"};
    const std::vector<Case> cases = {
        {"AssetBundlesType: Virtual. LoadBundlesAsync skipped.",
         [&](auto& calls) {
             auto [onLoading, onComplete] = recordLoad(calls);
             AssetBundles::LoadBundlesAsync(kBundleKeys, false, onLoading, onComplete);
             EXPECT_EQ(calls, loadCalls);
         }},
        {"AssetBundlesType: Virtual. LoadBundleAsync skipped.",
         [&](auto& calls) {
             auto [onLoading, onComplete] = recordLoad(calls);
             AssetBundles::LoadBundleAsync("cars", true, onLoading, onComplete);
             EXPECT_EQ(calls, loadCalls);
         }},
        {"AssetBundlesType: Virtual. LoadBundle return null.", [](auto&) { EXPECT_EQ(AssetBundles::LoadBundle("cars"), nullptr); }},
        {"AssetBundlesType: Virtual. UnloadBundle skipped.", [](auto&) { AssetBundles::UnloadBundle("cars", true); }},
        {"AssetBundlesType: Virtual. Real bundles is empty", [](auto&) { EXPECT_THAT(AssetBundles::bundles(), IsEmpty()); }},
        {"", [](auto&) { EXPECT_EQ(AssetBundles::LoadAsset("cars", "about"), nullptr); }},
        {"", [](auto&) { EXPECT_EQ(AssetBundles::LoadScenePath("Game"), "Game"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        ClearLog();
        std::vector<std::string> calls;
        // Each case checks its own results while it runs, so the callbacks have to arrive before
        // the call returns. The warning is compared afterwards.
        c.run(calls);
        if (c.warning.empty()) EXPECT_THAT(Messages(), IsEmpty());
        else EXPECT_THAT(Warnings(), ElementsAre(c.warning));
    }
    Frames(3);  // nothing was started
    // In Virtual mode bundles() is empty in any case, so only a look in Real mode proves that no
    // load slipped through.
    settings().m_assetBundle = Projects::Ironhowl::Enums::AssetBundleType::Real;
    EXPECT_THAT(AssetBundles::bundles(), IsEmpty());
}

TEST_F(AssetBundlesLookupTest, GetFullPathMatchesFileNamesOrContainedSubPaths) {
    struct Case { std::string key, subPath, fullPath; };
    // A sub path without a slash must equal a whole file name, with or without its extension:
    // "truck" matches and "ruck" does not. One with a slash only has to be contained in the full
    // name, so "cars/bus" matches, while a trailing slash finds nothing. Case is ignored, and of
    // several matches the last one wins.
    for (const Case& c : std::vector<Case>{
             {"extentions", "Assets", "assets/gamesettings/assetbundle/assets.asset"},
             {"extentions", "assets.asset", "assets/gamesettings/assetbundle/assets.asset"},
             {"extentions", "assetsmore", "assets/gamesettings/assetsmore.txt"},
             {"extentions", "assetbundle", ""},  // a folder is not a file name
             {"cars", "Bus", "assets/cars/bus.txt"},
             {"cars", "Cars/Truck", "assets/old/cars/truck.txt"},  // two names contain it: the later
             {"cars", "truck", "assets/old/cars/truck.txt"},
             {"cars", "cars/bus", "assets/cars/bus.txt"},
             {"cars", "ruck", ""},
             {"cars", "assets/cars/truck.txt/", ""},
             {"arenas", "truck", ""},  // not loaded
         }) {
        SCOPED_TRACE(c.key + " " + c.subPath);
        EXPECT_EQ(AssetBundles::GetFullPath(c.key, c.subPath), c.fullPath);
    }
    // The path lookup itself is silent, even for a bundle that is not loaded; the warnings belong
    // to LoadAsset.
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(AssetBundlesLookupTest, LoadAssetWarnsWhenTheBundleOrTheAssetIsMissing) {
    struct Case { std::string key, subPath, text, warning; };
    // The full path of the first truck reaches it although the short name gives the second. An
    // unloaded bundle logs its own warning alone, without one about the asset as well.
    for (const Case& c : std::vector<Case>{
             {"cars", "Bus", "bus", ""},
             {"cars", "truck", "second truck", ""},  // the full path is the later match
             {"cars", "assets/cars/truck.txt", "first truck", ""},
             {"cars", "Van", "", "AssetBundle cars doesn't contain asset Van."},
             {"arenas", "Bus", "", "AssetBundle arenas doesn't loaded."},
         }) {
        SCOPED_TRACE(c.key + " " + c.subPath);
        ClearLog();
        auto asset = AssetBundles::LoadAsset<Engine::TextAsset>(c.key, c.subPath);
        // A null asset is read as an empty text, so one comparison covers both outcomes; no entry
        // used here has an empty text.
        EXPECT_EQ(asset ? asset->text() : "", c.text);
        if (c.warning.empty()) EXPECT_THAT(Warnings(), IsEmpty());
        else EXPECT_THAT(Warnings(), ElementsAre(c.warning));
    }
}

TEST_F(AssetBundlesLookupTest, LoadScenePathFindsTheFirstSceneContainingTheName) {
    struct Case { std::string name, path; };
    // Here the first match wins, unlike in the asset lookup: "Game" gives game.scene and not
    // testgame.scene. A name found nowhere comes back unchanged instead of as an empty string.
    for (const Case& c : std::vector<Case>{{"Game", "assets/scenes/game.scene"},
                                           {"Menu", "assets/scenes/menu.scene"},
                                           {"Launcher", "Launcher"}}) {
        EXPECT_EQ(AssetBundles::LoadScenePath(c.name), c.path) << c.name;
    }
    AssetBundles::UnloadBundle("scenes", false);
    // Without the scenes bundle the name is handed back as it was given, just as for an unknown
    // scene.
    EXPECT_EQ(AssetBundles::LoadScenePath("Game"), "Game");
    // A scenes bundle that holds more than scenes is not used for scenes.
    settings().m_keyScenes = "cars";
    // The cars bundle does contain entries with "truck" in their names, so an unchanged result
    // shows that it was passed over.
    EXPECT_EQ(AssetBundles::LoadScenePath("Truck"), "Truck");
}

TEST_F(AssetBundlesLookupTest, UnloadRemovesTheEntryAndIgnoresUnknownKeys) {
    AssetBundles::UnloadBundle("arenas", true);
    EXPECT_EQ(AssetBundles::bundles().size(), 3u);
    EXPECT_THAT(Messages(), IsEmpty());

    // Holding the table's value allows the bundle to be asked after its entry has gone. Unloading
    // must close the bundle itself and not merely forget it.
    auto cars = AssetBundles::bundles().at("cars");
    AssetBundles::UnloadBundle("cars", false);
    EXPECT_FALSE(AssetBundles::bundles().contains("cars"));
    EXPECT_FALSE(cars->isLoaded());
}

TEST_F(AssetBundlesTest, LoadBundleLoadsOnceAndThenLogsThatItIsLoaded) {
    auto first = AssetBundles::LoadBundle("cars");
    ASSERT_TRUE(first);
    EXPECT_THAT(Messages(), IsEmpty());
    // A repeated load returns the same bundle and logs a plain message, whereas ASSETBUNDLES
    // returns null and warns.
    EXPECT_EQ(AssetBundles::LoadBundle("cars"), first);
    EXPECT_THAT(Messages(Engine::LogType::Log), ElementsAre("AssetBundle cars has been already loaded."));
    EXPECT_THAT(Warnings(), IsEmpty());
}

TEST_F(AssetBundlesTest, AMissingFileLeavesAnEmptyEntryThatALaterLoadFills) {
    // The scratch folder holds no "cars" file at this point, so the load below has to fail.
    UseStreamingAssets(scratch_);
    int completions = 0;
    AssetBundles::LoadBundleAsync("cars", false, nullptr, [&] { ++completions; });
    // The completion runs after a failed load too, so it means "finished" and not "loaded".
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }));
    EXPECT_TRUE(AssetBundles::bundles().contains("cars"));
    // The key is present but its bundle is null. Code that only asks whether the table contains a
    // key would take this for a loaded bundle.
    EXPECT_EQ(Loaded("cars"), nullptr);
    EXPECT_THAT(Warnings(), ElementsAre(::testing::HasSubstr("cars")));  // the engine names the file

    ClearLog();
    EXPECT_EQ(AssetBundles::LoadAsset("cars", "about"), nullptr);
    // An empty entry gets the same warning as a key that was never requested.
    EXPECT_THAT(Warnings(), ElementsAre("AssetBundle cars doesn't loaded."));

    std::filesystem::copy_file(PlainContent() / "cars", scratch_ / "cars");
    // The empty entry does not count as already loaded, so the file is tried again and fills it.
    AssetBundles::LoadBundleAsync("cars", false, nullptr, [&] { ++completions; });
    ASSERT_TRUE(RunUntil([&] { return completions == 2; }));
    ASSERT_NE(Loaded("cars"), nullptr);
    EXPECT_TRUE(AssetBundles::LoadAsset("cars", "about"));
}

TEST_F(AssetBundlesTest, MainIsMadeOnDemandHiddenAndSurvivesSceneChanges) {
    // This call creates the object, as nothing in the test has placed one in the scene.
    AssetBundlesMono* main = AssetBundlesMono::main();
    ASSERT_TRUE(main);
    EXPECT_EQ(main->gameObject()->name(), "AssetBundlesMono (Singleton)");
    EXPECT_TRUE(main->gameObject()->hidden());
    ChangeScene("Second");
    // The same pointer shows that the object was carried over; a newly made one would also be
    // non-null.
    EXPECT_EQ(AssetBundlesMono::main(), main);
    EXPECT_TRUE(main->gameObject()->survivesSceneChanges());
}

TEST_F(AssetBundlesTest, TimingLogHasItsColourMarkUp) {
    AssetBundlesMono::LogStart("Loading game...");
    Frames(30);
    AssetBundlesMono::LogDuration("Loading url: ");
    int completions = 0;
    // No timing call follows this load: its completion alone has to write the last two lines.
    AssetBundles::LoadBundleAsync("arenas", false, nullptr, [&] { ++completions; });
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }));

    const std::vector<std::string> lines = Messages(Engine::LogType::Log);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "<color=red>Loading game...</color>");
    // The times differ from run to run, so only their form is matched. The duration has exactly
    // one decimal, while the total may also come in exponent form, such as 1E-05.
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(<color=yellow>Loading url: </color>\d+\.\d s\.)"))) << lines[1];
    // The load's completion ends the log with the total time.
    EXPECT_TRUE(std::regex_match(lines[2], std::regex(R"(<color=green>Total time: [0-9.E+-]+ s\.</color>)"))) << lines[2];
    EXPECT_EQ(lines[3], "-------------------------------");
}

}  // namespace
}  // namespace Quarlow::Testing
