// The boot sequence and the scene changes of the real game, headless, on the baked bundles.
#include <algorithm>

#include "engine/render/QualitySettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/LOADING.h"
#include "game/content/AssetBundles.h"
#include "game/content/BundleTable.h"
#include "tests/game/boot/GameTestSupport.h"

namespace Quarlow::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Projects::Ironhowl::BootHooks;
using Projects::Ironhowl::Initializer;
using Projects::Ironhowl::LOADING;

// The bar test counts how many of these are loaded and allows 0.225 (0.9 / 4) of the bar for each,
// so adding or removing an entry also means changing its 0.225 and its literal 4. The order is
// free: the tests count the entries or check them one by one.
const std::vector<std::string> kBootBundles = {"scenes", "cars", "extentions", "arenas"};

bool IsLoaded(const std::string& key) {
    return Utils::BundleTables::Loaded(Utils::AssetBundles::bundles(), key) != nullptr;
}

// Reads through LOADING::main() without a null check, so call it only once a loading screen
// exists.
float Bar() { return LOADING::main()->pnlLoading->sizeDelta.x / LOADING::kBarWidth; }

// Swaps the emptied boot hooks for recorders that write into one shared list, so a test can
// compare the order of calls across different hooks as well as their presence.
class BootFlowTest : public GameTest {
protected:
    void SetUp() override {
        // Must come first: the base set-up resets the hooks and would wipe any handler assigned
        // before it. The base TearDown resets them again, so no handler holding `this` outlives
        // the fixture.
        GameTest::SetUp();
        // The inner lambda keeps its own copy of the name, because the handler runs long after
        // record() has returned.
        auto record = [this](std::string name) { return [this, name] { calls_.push_back(name); }; };
        BootHooks::AdsManager.Initialize.handler = record("AdsManager.Initialize");
        BootHooks::MESSAGE.Initialize.handler = record("MESSAGE.Initialize");
        BootHooks::UIMenuManager.Initialize.handler = record("UIMenuManager.Initialize");
        BootHooks::ChangeItem.Initialize.handler = record("ChangeItem.Initialize");
        BootHooks::AdsManager.ShowInterstitialRepeating.handler = [this](const std::string& placement, float interval) {
            // The interval is cut to a whole number to give a stable text: 60 seconds for the menu
            // is recorded as "... Menu 60".
            calls_.push_back("AdsManager.ShowInterstitialRepeating " + placement + " " + std::to_string(int(interval)));
        };
        BootHooks::AdsManager.ShowInterstitial.handler = record("AdsManager.ShowInterstitial");
        BootHooks::Promo.Initialize.handler = record("Promo.Initialize");
        BootHooks::Promo.PromoBannerCheck.handler = record("Promo.PromoBanner.Check");
        BootHooks::Promo.PromoBannerShowWithRate.handler = record("Promo.PromoBanner.ShowWithRate");
    }

    // The calls recorded since the last Take.
    std::vector<std::string> Take() { return std::exchange(calls_, {}); }

    std::vector<std::string> calls_;
};

TEST_F(BootFlowTest, TheBarFillsAQuarterOfNinetyPercentPerBundleThenTheRestWithTheScene) {
    Projects::Ironhowl::App::LoadFirstScene();
    std::vector<float> bar;
    // RunUntil evaluates this before each frame and once more for its result, so the last value is
    // sampled twice. That does not disturb is_sorted, which accepts equal neighbours.
    ASSERT_TRUE(RunUntil([&] {
        // The first frames have no loading screen yet, and Bar() would dereference null.
        if (!LOADING::main()) return false;
        const auto loaded = std::count_if(kBootBundles.begin(), kBootBundles.end(), IsLoaded);
        const float value = Bar();
        // While bundle i loads the bar is within its quarter of 0.9; once all are in, in 0.9..1.
        EXPECT_GE(value, 0.225f * static_cast<float>(loaded) - 1e-5f) << loaded << " bundles loaded";
        // With two bundles loaded the bar must lie in 0.45..0.675; with all four the upper limit
        // becomes 1. The 1e-5 absorbs float rounding.
        EXPECT_LE(value, loaded < 4 ? 0.225f * static_cast<float>(loaded + 1) + 1e-5f : 1.0f) << loaded;
        bar.push_back(value);
        return ActiveScene() == "Menu";
    }));
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    // Without a sample strictly inside the range, a bar that jumped straight from 0 to 0.9 would
    // pass the checks above.
    EXPECT_TRUE(std::any_of(bar.begin(), bar.end(), [](float v) { return v > 0.0f && v < 0.9f; }));
    Frames(1);  // the scene became active at the end of the last frame; its load ends in this one
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    // Both conditions are needed: a half-faded panel already counts as not open, and only alpha 0
    // shows that the fade has ended.
    EXPECT_TRUE(RunUntil([] { return !LOADING::IsOpen() && LOADING::main()->panelGroup->alpha == 0.0f; }));
}

TEST_F(BootFlowTest, OnlyAMenuEnteredAgainShowsAnInterstitialAndThePromotion) {
    ASSERT_TRUE(BootToMenu());
    // BootToMenu returns as soon as the active scene is named Menu, before that scene's load has
    // ended, so the calls made on entry need these extra frames to be recorded.
    Frames(2);
    const std::vector<std::string> menuEntry = {"MESSAGE.Initialize",       "UIMenuManager.Initialize",
                                                "ChangeItem.Initialize",    "AdsManager.ShowInterstitialRepeating Menu 60",
                                                "Promo.Initialize",         "Promo.PromoBanner.Check"};
    // The ads are initialised once per start, ahead of the menu's own calls; the second entry
    // below expects the same list without this call.
    std::vector<std::string> first = {"AdsManager.Initialize"};
    first.insert(first.end(), menuEntry.begin(), menuEntry.end());
    // Take() empties the list, so each later check sees only the calls made since this one.
    EXPECT_EQ(Take(), first);
    EXPECT_TRUE(Initializer::notFirstLoad);

    Initializer::LoadGame();
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Game"; }));
    Frames(2);
    EXPECT_THAT(Take(), ElementsAre("AdsManager.ShowInterstitial"));

    Initializer::LoadMenu();
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Menu"; }));
    Frames(2);
    std::vector<std::string> again = menuEntry;
    again.insert(again.end(), {"AdsManager.ShowInterstitial", "Promo.PromoBanner.ShowWithRate"});
    EXPECT_EQ(Take(), again);
}

TEST_F(BootFlowTest, EachSceneKeepsOnlyTheBundlesItStillNeeds) {
    ASSERT_TRUE(BootToMenu());
    Frames(2);
    // The menu drops the scenes bundle; the rest stays for the showroom and the next match.
    for (const auto& [key, loaded] : std::vector<std::pair<std::string, bool>>{
             {"scenes", false}, {"cars", true}, {"arenas", true}, {"extentions", true}})
        EXPECT_EQ(IsLoaded(key), loaded) << key;

    Initializer::LoadGame();
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Game"; }));
    // The menu had dropped the scenes bundle, so this also shows that LoadGame brings it back.
    for (const std::string& key : kBootBundles) EXPECT_TRUE(IsLoaded(key)) << key;
    Initializer::UnloadUnusedGameAssets();  // as the match's countdown will
    for (const auto& [key, loaded] : std::vector<std::pair<std::string, bool>>{
             {"scenes", false}, {"cars", false}, {"arenas", false}, {"extentions", true}})
        EXPECT_EQ(IsLoaded(key), loaded) << key;

    Initializer::LoadMenu();  // loads what it needs again
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Menu"; }));
}

TEST_F(BootFlowTest, AMenuRequestedJustBeforeTheCountdownReleasesBundlesStillLoads) {
    ASSERT_TRUE(BootToMenu());
    Initializer::LoadGame();
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Game"; }));
    // Only requests the menu; no frame runs before the release on the next line, so the two
    // overlap.
    Initializer::LoadMenu();                // before the match's countdown has begun
    Initializer::UnloadUnusedGameAssets();  // the countdown's first step, while the menu is on its way
    // The same release drops this bundle in the test above; here the pending menu load has to hold
    // on to it.
    EXPECT_TRUE(IsLoaded("scenes"));
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Menu"; }));
}

TEST_F(BootFlowTest, AMenuStartedOnItsOwnGoesThroughTheLauncherFirst) {
    // This test skips LoadFirstScene, so it loads the bundle itself before asking for the scene by
    // name.
    ASSERT_TRUE(Utils::AssetBundles::LoadBundle("scenes"));
    Engine::SceneManager::LoadScene("Menu");
    std::vector<std::string> scenes;
    ASSERT_TRUE(RunUntil([&] {
        // Records a scene only when it differs from the last one, so a scene that stays for many
        // frames appears once. The first sample is taken before any frame has run, hence
        // "Untitled".
        if (scenes.empty() || scenes.back() != ActiveScene()) scenes.push_back(ActiveScene());
        // The name alone would end the wait at the first, short-lived Menu; a loading screen
        // exists only after the launcher has run.
        return ActiveScene() == "Menu" && LOADING::main();
    }));
    EXPECT_THAT(scenes, ElementsAre("Untitled", "Menu", "Launcher", "Menu"));
}

// First start: what it seeds, and that a later start changes nothing.
TEST_F(BootFlowTest, AFirstStartSeedsMoneyCarAndQualityAndALaterStartNothing) {
    using Engine::Prefs;
    struct Case {
        const char* name;
        std::function<void()> before;
        int money, selectcar;
        // nullopt means that the key must still be absent after the start.
        std::optional<int> quality;
    };
    const std::vector<Case> cases = {
        {"fresh install", [] {}, 500, 0, 2},
        {"quality chosen before", [] { Prefs::SetInt("quality", 0); }, 500, 0, 0},
        {"later start, quality deleted", [] {
             Prefs::SetInt("money", 1234);
             Prefs::SetInt("selectcar", 5);
         }, 1234, 5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        // A known level before each row lets the last check tell a start that applies quality 2
        // from one that leaves the level at 0.
        Engine::QualitySettings::SetQualityLevel(Engine::QualitySettings::Low);
        c.before();
        Initializer::FirstStart();
        EXPECT_EQ(Prefs::GetInt("money"), c.money);
        EXPECT_EQ(Prefs::GetInt("selectcar"), c.selectcar);
        EXPECT_EQ(Prefs::HasKey("quality"), c.quality.has_value());
        if (c.quality) {
            EXPECT_EQ(Prefs::GetInt("quality"), *c.quality);
        }
        EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), std::string(c.name) == "fresh install" ? 2 : 0);
    }
}

TEST_F(BootFlowTest, BootSeedsAFirstStartAndKeepsTheScreenAwake) {
    // The data directory is new for each test, so this boot is a first start and must give the
    // values of the "fresh install" row.
    ASSERT_TRUE(BootToMenu());
    EXPECT_EQ(Engine::Prefs::GetInt("money"), 500);
    EXPECT_EQ(Engine::Prefs::GetInt("selectcar"), 0);
    EXPECT_EQ(Engine::Prefs::GetInt("quality"), 2);
    EXPECT_EQ(Engine::Screen::sleepTimeout(), Engine::Screen::NeverSleep);
    EXPECT_TRUE(Engine::Application::runInBackground());
}

}  // namespace
}  // namespace Quarlow::Testing
