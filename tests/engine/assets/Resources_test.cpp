/*
 * Exercises loading assets by name from a resource folder: caching, references between resources,
 * refused names and unloading. The fixture writes a small tree into the scratch directory and
 * points the static Resources root at it, and its destructor clears that root again. Each test
 * then calls Resources::Load and checks the returned pointer, or the single warning that goes with
 * a null one.
 */
#include "engine/assets/Resources.h"

#include "AssetsTestUtil.h"

using namespace Engine;
using namespace AssetsTest;

namespace {

class ResourcesTest : public AssetsFixture {
protected:
    ResourcesTest() {
        WriteFile("resources/fonts/credits.txt", "thanks");
        WriteFile("resources/sounds/horn.txt", "beep");
        // The horn is named relative to the resource root and without its extension, not relative
        // to cars/.
        WriteFile("resources/cars/van.json", R"({"name": "Van", "components": [{"type": "Car", "fields": {"horn": "sounds/horn"}}]})");
        // A real file beside the root, so a name that escaped the folder would find something to
        // load.
        WriteFile("outside.txt", "secret");
        Resources::SetRoot(scratch_ / "resources");
    }
    // The root is static and would outlive this fixture; it is reset before the base class
    // destructor runs.
    ~ResourcesTest() override { Resources::SetRoot({}); }
};

TEST_F(ResourcesTest, LoadsByNameWithOrWithoutExtensionAndCaches) {
    auto credits = Resources::Load<TextAsset>("fonts/credits");
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->text(), "thanks");
    EXPECT_EQ(credits->name(), "credits");
    // Pointer equality: both spellings must lead to the same cached object.
    EXPECT_EQ(Resources::Load<TextAsset>("fonts/credits.txt"), credits);
    EXPECT_EQ(Resources::Load<TextAsset>("fonts/credits"), credits);
}

TEST_F(ResourcesTest, TemplateReferencesResolveAmongTheResources) {
    auto van = Resources::Load<TemplateAsset>("cars/van");
    ASSERT_NE(van, nullptr);
    GameObject* go = van->Instantiate();
    ASSERT_NE(go, nullptr);
    ASSERT_NE(go->GetComponent<Car>()->horn, nullptr);
    EXPECT_EQ(go->GetComponent<Car>()->horn->text(), "beep");
}

TEST_F(ResourcesTest, NamesThatLeaveTheFolderOrFindNothingWarnOnce) {
    // "fonts/../../outside" starts inside the folder and then climbs out. "fonts\\credits" is
    // refused although fonts/credits exists.
    const char* cases[] = {"../outside", "../outside.txt", "/etc/passwd", "fonts/../../outside", "", "fonts\\credits", "missing"};
    for (const char* name : cases) {
        LogCapture log;
        EXPECT_EQ(Resources::Load<Asset>(name), nullptr) << name;
        EXPECT_EQ(log.Messages().size(), 1u) << name;
    }
    LogCapture log;
    // The file exists but holds another type, so the warning has to name the file, the type found
    // and the type wanted.
    EXPECT_EQ(Resources::Load<TemplateAsset>("fonts/credits"), nullptr);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_TRUE(Mentions(log.Messages()[0], {"credits.txt", "TextAsset", "TemplateAsset"})) << log.Messages()[0];
}

TEST_F(ResourcesTest, UnloadUnusedAssetsDropsOnlyWhatNobodyHolds) {
    auto held = Resources::Load<TextAsset>("fonts/credits");
    // The temporary shared_ptr dies at the end of this statement, leaving the weak_ptr to show
    // whether anything else owns the asset.
    std::weak_ptr<TextAsset> dropped = Resources::Load<TextAsset>("sounds/horn");
    EXPECT_FALSE(dropped.expired());  // the cache holds it
    Resources::UnloadUnusedAssets();
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(Resources::Load<TextAsset>("fonts/credits"), held);
}

}  // namespace
