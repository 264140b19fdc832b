/*
 * Runs the bake tool as a separate process on a small content tree and checks its exit code, its
 * messages and the files it leaves. Each test starts from a fresh tree, changes it where needed,
 * bakes it, and compares the result with the source bytes, opening bundles through
 * Engine::BundleFile. A good bake exits with 0 and a refused one with 1.
 */
#include "engine/assets/BundleFile.h"
#include "tests/tools/ToolTestSupport.h"

#include <gmock/gmock.h>

#include <functional>

using namespace ToolTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class BakeTest : public ScratchTest {
protected:
    // dir_ belongs to the base class, so it is set and emptied before source_ is built from it.
    BakeTest() : source_(dir_ / "content") { MakeSource(); }

    void MakeSource() {
        // Starts from nothing because one test calls this again for every case, and the links and
        // files of the case before must be gone.
        fs::remove_all(source_);
        WriteText(source_ / "bundles/cars/about.json", R"({"about": "cars"})");
        WriteText(source_ / "bundles/cars/Cars/Bus.json", R"({"name": "bus", "wheels": 6})");
        // Folder, file and extension mix upper and lower case on purpose, to show that bundle
        // names come out in lower case.
        WriteText(source_ / "bundles/cars/Cars/Wheels/Front.JSON", R"({"radius": 0.4})");
        WriteText(source_ / "bundles/scenes/Scenes/Menu.scene.json", R"({"objects": []})");
        WriteText(source_ / "resources/Core.json", R"({"bundles": {}})");
        WriteText(source_ / "resources/Panels/Shop.json", R"({"panel": "shop"})");
    }

    ToolRun Bake(const fs::path& out) { return RunTool(IRONHOWL_BAKE_TOOL, {source_.string(), out.string()}); }

    // Gives paths relative to the folder, with subfolders as entries of their own. They are sorted
    // because the directory walk has no fixed order.
    static std::vector<std::string> Listing(const fs::path& dir) {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            names.push_back(entry.path().lexically_relative(dir).generic_string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path source_;
};

}  // namespace

TEST_F(BakeTest, BakesOneBundlePerFolderAndCopiesResources) {
    const fs::path out = dir_ / "out";
    const ToolRun run = Bake(out);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("bundle cars: 3 entries, "));
    EXPECT_THAT(run.output, HasSubstr("bundle scenes: 1 entries, "));
    EXPECT_THAT(run.output, HasSubstr("resources: 2 files, "));

    // Each bundle is a single file named after its folder, while resources stay loose files and
    // keep their upper-case letters.
    EXPECT_THAT(Listing(out), ElementsAre("cars", "resources", "resources/Core.json", "resources/Panels",
                                          "resources/Panels/Shop.json", "scenes"));
    std::string error;
    auto cars = Engine::BundleFile::Open((out / "cars").string(), &error);
    ASSERT_TRUE(cars) << error;
    // A name is "assets/" plus the path inside the bundle's folder, in lower case:
    // Cars/Wheels/Front.JSON becomes assets/cars/wheels/front.json.
    EXPECT_THAT(cars->Names(), ElementsAre("assets/about.json", "assets/cars/bus.json", "assets/cars/wheels/front.json"));
    // Only the name is changed; the content must match the source byte for byte.
    EXPECT_EQ(cars->Read("assets/cars/bus.json"), ReadBytes(source_ / "bundles/cars/Cars/Bus.json"));
    auto scenes = Engine::BundleFile::Open((out / "scenes").string(), &error);
    ASSERT_TRUE(scenes) << error;
    EXPECT_THAT(scenes->Names(), ElementsAre("assets/scenes/menu.scene.json"));
    EXPECT_EQ(ReadBytes(out / "resources/Panels/Shop.json"), ReadBytes(source_ / "resources/Panels/Shop.json"));
}

TEST_F(BakeTest, RebakesTheSameBytesAndDropsWhatWasRemoved) {
    ASSERT_EQ(Bake(dir_ / "a").exitCode, 0);
    ASSERT_EQ(Bake(dir_ / "b").exitCode, 0);
    // Folder b is baked twice and folder a once, so the comparison covers both a bake into a new
    // folder and one over an earlier result.
    ASSERT_EQ(Bake(dir_ / "b").exitCode, 0);
    for (const char* key : {"cars", "scenes"}) EXPECT_EQ(ReadBytes(dir_ / "a" / key), ReadBytes(dir_ / "b" / key)) << key;
    EXPECT_EQ(Listing(dir_ / "a"), Listing(dir_ / "b"));

    // A file the bake didn't make has to survive, while the bundle and the resource whose sources
    // are deleted below have to disappear from the output.
    WriteText(dir_ / "b/notes.txt", "not a bundle");
    fs::remove(source_ / "resources/Core.json");
    fs::remove_all(source_ / "bundles/scenes");
    const ToolRun run = Bake(dir_ / "b");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.output, HasSubstr("removed stale bundle scenes"));
    EXPECT_THAT(Listing(dir_ / "b"), ElementsAre("cars", "notes.txt", "resources", "resources/Panels",
                                                 "resources/Panels/Shop.json"));
}

TEST_F(BakeTest, FollowsLinksToFilesInsideTheTree) {
    // The link sits in a bundle and points to a resource, still within the content tree. The
    // bundle stores it under the link's name with the bytes of its target.
    fs::create_symlink(source_ / "resources/Core.json", source_ / "bundles/scenes/core.json");
    ASSERT_EQ(Bake(dir_ / "out").exitCode, 0);
    auto scenes = Engine::BundleFile::Open((dir_ / "out/scenes").string());
    ASSERT_TRUE(scenes);
    EXPECT_EQ(scenes->Read("assets/core.json"), ReadBytes(source_ / "resources/Core.json"));
}

// Every case spoils a fresh tree in one way and expects exit code 1, a message that fits that
// fault, and no output folder.
TEST_F(BakeTest, RefusesUnsafeTreesAndWritesNothing) {
    struct Case {
        const char* name;
        // Receives the content tree and the path of a real file outside it; cases that need no
        // outside file ignore the second argument.
        std::function<void(const fs::path& source, const fs::path& outside)> change;
        std::string message;
    };
    // The expected message matters as much as the exit code, since it shows that the tree was
    // refused for this fault and not for another. BUS.json beside Bus.json, for example, clashes
    // because both become assets/cars/bus.json.
    const std::vector<Case> cases = {
        {"link leaving the tree", [](auto& s, auto& o) { fs::create_symlink(o, s / "bundles/cars/spare.json"); },
         "outside the content tree"},
        {"resource link leaving the tree", [](auto& s, auto& o) { fs::create_symlink(o, s / "resources/Gravik.json"); },
         "outside the content tree"},
        {"link to a folder", [](auto& s, auto&) { fs::create_directory_symlink(s / "bundles/scenes", s / "bundles/cars/more"); },
         "links to something other than a file"},
        {"broken link", [](auto& s, auto&) { fs::create_symlink(s / "gone.json", s / "bundles/cars/gone.json"); },
         "broken link"},
        {"backslash in a name", [](auto& s, auto&) { WriteText(s / "bundles/cars/Cars\\Van.json", "{}"); },
         "unusable asset name"},
        {"control character in a name", [](auto& s, auto&) { WriteText(s / "bundles/cars/van\x01.json", "{}"); },
         "unusable asset name"},
        {"backslash in a resource name", [](auto& s, auto&) { WriteText(s / "resources/Ads\\Settings.json", "{}"); },
         "unusable resource name"},
        {"names equal but for case", [](auto& s, auto&) { WriteText(s / "bundles/cars/Cars/BUS.json", "{}"); },
         "already in it"},
        {"upper-case bundle key", [](auto& s, auto&) { WriteText(s / "bundles/Arenas/about.json", "{}"); },
         "not a usable bundle key"},
        {"bundle key taken by the resources", [](auto& s, auto&) { WriteText(s / "bundles/resources/about.json", "{}"); },
         "not a usable bundle key"},
        {"file beside the bundle folders", [](auto& s, auto&) { WriteText(s / "bundles/notes.txt", "hi"); },
         "only bundle folders belong"},
        {"no bundles folder", [](auto& s, auto&) { fs::remove_all(s / "bundles"); }, "no such folder"},
    };
    // It exists and lies beside the content folder, so the links to it are refused for where they
    // lead and not for being broken.
    const fs::path outside = dir_ / "outside.json";
    WriteText(outside, R"({"secret": true})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeSource();
        c.change(source_, outside);
        const fs::path out = dir_ / "out";
        // Cleared before each run, so that the check for a missing folder speaks only of this
        // case.
        fs::remove_all(out);
        const ToolRun run = Bake(out);
        // Exactly 1, because RunTool gives -1 for a tool that didn't start or exit normally, and
        // that must not pass as a refusal.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(run.output, HasSubstr(c.message));
        EXPECT_FALSE(fs::exists(out));
    }
}

// The generated tree adds a file to the existing cars bundle and brings a new arenas bundle that
// the source tree doesn't have. Names from it are lowered in the same way.
TEST_F(BakeTest, MergesGeneratedTreesIntoTheBundlesAndRefusesAPathGivenTwice) {
    const fs::path generated = dir_ / "generated";
    WriteText(generated / "bundles/cars/Models/Bus.glb", "glTF bus");
    WriteText(generated / "bundles/arenas/models/pit.glb", "glTF pit");
    const fs::path out = dir_ / "out";
    ToolRun run = RunTool(IRONHOWL_BAKE_TOOL, {source_.string(), out.string(), "--also", generated.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto cars = Engine::BundleFile::Open((out / "cars").string());
    ASSERT_TRUE(cars);
    EXPECT_THAT(cars->Names(), ElementsAre("assets/about.json", "assets/cars/bus.json", "assets/cars/wheels/front.json",
                                           "assets/models/bus.glb"));
    EXPECT_EQ(cars->Read("assets/models/bus.glb"), ReadBytes(generated / "bundles/cars/Models/Bus.glb"));
    auto arenas = Engine::BundleFile::Open((out / "arenas").string());
    ASSERT_TRUE(arenas);
    EXPECT_THAT(arenas->Names(), ElementsAre("assets/models/pit.glb"));

    // The path differs from the source's Cars/Bus.json only by case, so both would be stored as
    // assets/cars/bus.json.
    WriteText(generated / "bundles/cars/cars/BUS.json", "{}");
    fs::remove_all(out);
    run = RunTool(IRONHOWL_BAKE_TOOL, {source_.string(), out.string(), "--also", generated.string()});
    EXPECT_EQ(run.exitCode, 1);
    // The message has to name both files by their full paths, so that whoever runs the bake can
    // see which two trees clash.
    EXPECT_THAT(run.output, HasSubstr((source_ / "bundles/cars/Cars/Bus.json").string()));
    EXPECT_THAT(run.output, HasSubstr((generated / "bundles/cars/cars/BUS.json").string()));
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(BakeTest, MergesGeneratedResourcesAndRefusesAResourceGivenTwice) {
    const fs::path generated = dir_ / "generated";
    // An empty bundles folder, so this tree adds resources and no bundle.
    fs::create_directories(generated / "bundles");
    WriteText(generated / "resources/sounds/click.wav", "RIFF click");
    const fs::path out = dir_ / "out";
    ToolRun run = RunTool(IRONHOWL_BAKE_TOOL, {source_.string(), out.string(), "--also", generated.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Two resources come from the source tree and click.wav is the third.
    EXPECT_THAT(run.output, HasSubstr("resources: 3 files, "));
    EXPECT_EQ(ReadBytes(out / "resources/sounds/click.wav"), ReadBytes(generated / "resources/sounds/click.wav"));
    EXPECT_EQ(ReadBytes(out / "resources/Core.json"), ReadBytes(source_ / "resources/Core.json"));

    WriteText(generated / "resources/Panels/Shop.json", "{}");
    // The output folder is kept this time, so the check at the end can tell whether a refused bake
    // touches an earlier result. The clash must therefore be found before anything in it is
    // replaced or removed.
    run = RunTool(IRONHOWL_BAKE_TOOL, {source_.string(), out.string(), "--also", generated.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output, HasSubstr((source_ / "resources/Panels/Shop.json").string()));
    EXPECT_THAT(run.output, HasSubstr((generated / "resources/Panels/Shop.json").string()));
    EXPECT_TRUE(fs::exists(out / "resources/sounds/click.wav")) << "a refused bake leaves the last one in place";
}
