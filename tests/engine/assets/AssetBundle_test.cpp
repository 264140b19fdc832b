/*
 * Exercises asset bundles from packing to unloading: opening, name lookup, typed loads, instances,
 * scenes and background loading. Most tests pack the same four entries into bytes, open them as a
 * bundle and ask it for assets, with warnings captured wherever a failure is expected. Bundle
 * names are shared state, since two loaded bundles may not have the same one, so a test has to let
 * go of a bundle before reusing its label. Background loads finish only while frames run, which is
 * why those tests pump the runtime until the request is done.
 */
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <thread>

#include "AssetsTestUtil.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Transform.h"

using namespace Engine;
using namespace AssetsTest;

namespace {

// Covers the awkward reference cases. "body" and "spinner" both name the id of the child object,
// one to be read as the object and the other as its component, and the car and the spinner point
// at each other, so neither can be resolved in a single forward pass. The second wheel leaves out
// "powered" to show that the default stays.
const std::string kBus = R"({
  "name": "Bus", "tag": "Player", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0],
  "components": [{"type": "Car", "id": "car", "fields": {
      "mass": 1450, "mode": "Derby", "paint": "#FF8000", "body": "body", "spinner": "body",
      "wheels": [{"radius": 0.45, "powered": true}, {"radius": 0.5}], "horn": "assets/sounds/horn.txt"}}],
  "children": [
    {"name": "Body", "id": "body", "components": [{"type": "Spinner", "fields": {"speed": 2, "car": "car"}}]},
    {"name": "Spare", "active": false}
  ]
})";
const std::string kArena = R"({"settings": {"sky": "dusk"}, "objects": [{"name": "Ground"}, {"name": "Spawn", "position": [0, 0, 5]}]})";
// The "blurb" path is also an entry of the bundle, so the loaded reference can be compared with
// the asset loaded directly.
const std::string kTuning = R"({"type": "Tuning", "fields": {"grip": 1.5, "blurb": "assets/sounds/horn.txt"}})";

// The first test expects the asset names back in this same order, so a new entry means updating
// that list too.
const std::vector<std::pair<std::string, std::string>> kContent = {
    {"assets/cars/bus.json", kBus},
    {"assets/scenes/arena.scene", kArena},
    {"assets/settings/tuning.asset", kTuning},
    {"assets/sounds/horn.txt", "honk"},
};

class AssetBundleTest : public AssetsFixture {
protected:
    // The label becomes the bundle's name. A second call with the same label returns null while
    // the first bundle is still loaded.
    std::shared_ptr<AssetBundle> Load(const std::string& label = "content.bundle") {
        return AssetBundle::LoadFromMemory(BundleBytes(kContent), label);
    }
};

TEST_F(AssetBundleTest, OpensFromFileAndMemory) {
    auto file = scratch_ / "cars.bundle";
    std::string error;
    auto bytes = BundleBytes(kContent);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is opened as a bundle.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Both bundles are alive for the whole loop; that is allowed because their names differ, even
    // though their entries are the same.
    for (auto bundle : {AssetBundle::LoadFromFile(file.string()), AssetBundle::LoadFromMemory(bytes, "memory.bundle")}) {
        ASSERT_NE(bundle, nullptr);
        EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"assets/cars/bus.json", "assets/scenes/arena.scene",
                                                                         "assets/settings/tuning.asset", "assets/sounds/horn.txt"}));
        EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{"assets/scenes/arena.scene"});
        // One scene among other assets is not enough; the flag needs a bundle made of scenes
        // alone.
        EXPECT_FALSE(bundle->isStreamedSceneAssetBundle());
    }
    // The bundles of the loop are gone by now, so the same file can be opened again. Its name is
    // the file name without the folder.
    EXPECT_EQ(AssetBundle::LoadFromFile(file.string())->name(), "cars.bundle");
}

TEST_F(AssetBundleTest, ContainsFullPathsAndShortNamesInAnyCase) {
    auto bundle = Load();
    // A lookup matches the full path, or the last part of it with or without its extension, in any
    // case. A partial path such as "cars/bus.json", a bare folder, a wrong extension and an empty
    // name all miss.
    const std::pair<const char*, bool> cases[] = {
        {"assets/cars/bus.json", true}, {"bus", true},           {"bus.json", true},  {"ASSETS/Cars/BUS.JSON", true},
        {"Bus", true},                  {"arena", true},         {"horn.txt", true},  {"bus.prefab", false},
        {"cars/bus.json", false},       {"assets/cars", false},  {"", false},         {"../bus.json", false},
    };
    for (auto [name, expected] : cases) EXPECT_EQ(bundle->Contains(name), expected) << name;
}

TEST_F(AssetBundleTest, OnlyScenesMakeAStreamedSceneBundle) {
    EXPECT_TRUE(AssetBundle::LoadFromMemory(BundleBytes({{"a.scene", kArena}, {"b.scene", kArena}}), "scenes")->isStreamedSceneAssetBundle());
    EXPECT_FALSE(AssetBundle::LoadFromMemory(BundleBytes({{"a.txt", "x"}}), "text")->isStreamedSceneAssetBundle());
}

TEST_F(AssetBundleTest, LoadsEveryKindOfAssetOnceAndChecksTheType) {
    auto bundle = Load();
    auto bus = bundle->LoadAsset<TemplateAsset>("assets/cars/bus.json");
    ASSERT_NE(bus, nullptr);
    // The root plus its two children, counting the inactive one.
    EXPECT_EQ(bus->objectCount(), 3u);
    EXPECT_EQ(bus->name(), "bus");
    EXPECT_EQ(bus->path(), "assets/cars/bus.json");
    // The same pointer comes back although the name is spelled differently, so the cache does not
    // depend on the spelling.
    EXPECT_EQ(bundle->LoadAsset<TemplateAsset>("BUS"), bus);  // cached
    auto arena = bundle->LoadAsset<SceneAsset>("arena");
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->objectCount(), 2u);
    // The empty default makes a missing key fail the comparison instead of throwing.
    EXPECT_EQ(arena->settings().value("sky", ""), "dusk");
    auto horn = bundle->LoadAsset<TextAsset>("horn");
    ASSERT_NE(horn, nullptr);
    EXPECT_EQ(horn->text(), "honk");
    auto tuning = bundle->LoadAsset<Tuning>("tuning.asset");
    ASSERT_NE(tuning, nullptr);
    EXPECT_FLOAT_EQ(tuning->grip, 1.5f);
    EXPECT_EQ(tuning->blurb, horn);  // references resolve in the bundle first

    // Capture starts after the successful loads, so the count below covers just the two failures.
    LogCapture log;
    // The entry exists but has another type: the result is null and the warning must name both the
    // actual and the requested type.
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("bus"), nullptr);
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("nothing.txt"), nullptr);
    auto messages = log.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(Mentions(messages[0], {"content.bundle", "assets/cars/bus.json", "TemplateAsset", "TextAsset"})) << messages[0];
    EXPECT_TRUE(Mentions(messages[1], {"content.bundle", "nothing.txt"})) << messages[1];
}

TEST_F(AssetBundleTest, InstancesAreIndependentWithReferencesInsideEachCopy) {
    auto bundle = Load();
    auto bus = bundle->LoadAsset<TemplateAsset>("bus");
    ASSERT_NE(bus, nullptr);
    // Without arguments the root takes the position and rotation written in the template; the next
    // call replaces them.
    GameObject* a = bus->Instantiate();
    GameObject* b = bus->Instantiate(Vector3(10, 0, 0), Quaternion::identity);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "Bus");
    EXPECT_EQ(a->tag(), "Player");
    EXPECT_EQ(a->layer(), 8);
    EXPECT_EQ(a->transform()->localPosition(), Vector3(1, 2, 3));
    // Rotations are compared by the angle between them, because float rounding makes an exact
    // match unreliable.
    EXPECT_LT(Quaternion::Angle(a->transform()->localRotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
    EXPECT_EQ(b->transform()->position(), Vector3(10, 0, 0));
    EXPECT_FALSE(a->transform()->Find("Spare")->gameObject()->activeSelf());

    // Runs the same checks on both copies, so a reference that led into the other copy would fail
    // on one of them.
    for (GameObject* root : {a, b}) {
        auto* car = root->GetComponent<Car>();
        ASSERT_NE(car, nullptr);
        GameObject* body = root->transform()->Find("Body")->gameObject();
        EXPECT_EQ(car->body.Get(), body);
        EXPECT_EQ(car->spinner.Get(), body->GetComponent<Spinner>());  // an object id read as its component
        EXPECT_EQ(body->GetComponent<Spinner>()->car.Get(), car);
        EXPECT_FLOAT_EQ(car->massAtAwake, 1450.0f);  // Awake ran after the fields were set
        // The name is filled in only if the reference was already resolved when Awake ran.
        EXPECT_EQ(car->bodyAtAwake, "Body");
        EXPECT_EQ(car->mode, Mode::Derby);
        // The template's #FF8000 has a green byte of 0x80, which is 128, hence 128/255.
        EXPECT_EQ(car->paint, Color(1, 128.0f / 255.0f, 0, 1));
        ASSERT_EQ(car->wheels.size(), 2u);
        EXPECT_FLOAT_EQ(car->wheels[0].radius, 0.45f);
        EXPECT_TRUE(car->wheels[0].powered);
        EXPECT_FALSE(car->wheels[1].powered);
        // Assets are shared: both copies hold the very object the bundle hands out, unlike the
        // game objects, which are separate per copy.
        EXPECT_EQ(car->horn, bundle->LoadAsset<TextAsset>("horn"));
    }
    // Writing to one copy must leave the other at the template's 1450.
    a->GetComponent<Car>()->mass = 1;
    EXPECT_FLOAT_EQ(b->GetComponent<Car>()->mass, 1450.0f);
}

TEST_F(AssetBundleTest, UnloadKeepsOrDestroysInstances) {
    for (bool unloadAll : {false, true}) {
        auto bundle = Load();
        // The Ref reads as false once its object is destroyed, so it can be tested after the
        // unload where a raw pointer could not.
        Ref<GameObject> bus(bundle->LoadAsset<TemplateAsset>("bus")->Instantiate());
        auto horn = bundle->LoadAsset<TextAsset>("horn");
        bundle->Unload(unloadAll);
        // Runs a frame so that the destruction of the instances has taken effect before the Ref is
        // read.
        Frames(1);
        // Unload(false) keeps the instance and Unload(true) destroys it.
        EXPECT_EQ(static_cast<bool>(bus), !unloadAll);
        if (bus) {
            EXPECT_EQ(bus->GetComponent<Car>()->horn->text(), "honk");  // loaded assets keep working
        }
        EXPECT_EQ(horn->text(), "honk");
        EXPECT_FALSE(bundle->isLoaded());
        EXPECT_FALSE(bundle->Contains("bus"));
        LogCapture log;
        // After either kind of unload, a load returns null with one warning, even for an asset
        // that was loaded before.
        EXPECT_EQ(bundle->LoadAsset<TextAsset>("horn"), nullptr);
        EXPECT_EQ(log.Messages().size(), 1u);
    }
}

TEST_F(AssetBundleTest, ScenesLoadThroughSceneManagerWhileTheBundleIsLoaded) {
    auto bundle = Load();
    // The full path and the short name must both find the scene; the second pass loads it again
    // over the first.
    for (const char* path : {"assets/scenes/arena.scene", "arena"}) {
        auto op = SceneManager::LoadSceneAsync(path);
        Frames(1);
        ASSERT_TRUE(op->isDone);
        EXPECT_FALSE(op->failed);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "arena");
        ASSERT_NE(GameObject::Find("Spawn"), nullptr);
        EXPECT_EQ(GameObject::Find("Spawn")->transform()->position(), Vector3(0, 0, 5));
        ASSERT_NE(SceneSettings::Active(), nullptr);
        EXPECT_EQ(SceneSettings::Active()->settings().value("sky", ""), "dusk");
    }
    LogCapture log;
    // The failure can be read at once, with no frame run in between.
    EXPECT_TRUE(SceneManager::LoadSceneAsync("bus")->failed);  // a template is not a scene
    bundle->Unload(false);
    EXPECT_TRUE(SceneManager::LoadSceneAsync("assets/scenes/arena.scene")->failed);
    EXPECT_EQ(bundle.use_count(), 1);  // the scene resolver held no strong reference
}

TEST_F(AssetBundleTest, TwoLoadedBundlesMayNotShareAName) {
    auto first = Load("same.bundle");
    LogCapture log;
    EXPECT_EQ(Load("same.bundle"), nullptr);
    ASSERT_EQ(log.Messages().size(), 1u);
    // The refused bundle must not show up in the list. The extra references built for this
    // comparison end with the statement, so the reset below drops the last one.
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), std::vector<std::shared_ptr<AssetBundle>>{first});
    first.reset();  // dropped bundles unload themselves
    EXPECT_NE(Load("same.bundle"), nullptr);
}

// Counts the runs of a loader and notes the thread of the last one.
struct Decodes {
    // Atomic because the loader that writes these is registered for any thread, so it may run on a
    // worker while the test reads them.
    static inline std::atomic<int> count{0};
    static inline std::atomic<std::thread::id> thread{};
};

// Runs frames until the condition holds and returns whether it did. The limit of 20000 rounds with
// a 500 microsecond sleep each gives at least 10 seconds before giving up, so a stuck load fails
// the test instead of hanging it.
bool RunUntil(Runtime& runtime, const std::function<bool()>& done) {
    for (int i = 0; i < 20000 && !done(); ++i) {
        runtime.RunFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(500));  // gives the worker time; nothing is timed
    }
    return done();
}

TEST_F(AssetBundleTest, AsyncLoadIsDoneOnceCheckedAndDecodesEachEntryOnFirstUse) {
    AssetLoaders::Register(".probe", [](std::span<const uint8_t> bytes, const AssetLoadContext&) -> std::shared_ptr<Asset> {
        ++Decodes::count;
        Decodes::thread = std::this_thread::get_id();
        return std::make_shared<TextAsset>(std::string(bytes.begin(), bytes.end()));
    }, LoaderThreading::AnyThread);
    // The counter is static and outlives a test run, so it is cleared before use.
    Decodes::count = 0;
    auto entries = kContent;
    entries.insert(entries.begin(), {"assets/first.probe", "probe"});
    auto request = AssetBundle::LoadFromMemoryAsync(BundleBytes(entries), "async.bundle");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the worker may well be done: only frames publish
    // Still false however far the worker has got, because no frame has run since the request was
    // made.
    EXPECT_FALSE(request->isDone);
    EXPECT_EQ(request->progress, 0.0f);

    ASSERT_TRUE(RunUntil(*runtime_, [&] { return request->isDone; }));
    EXPECT_EQ(request->progress, 1.0f);
    ASSERT_NE(request->assetBundle, nullptr);
    EXPECT_EQ(Decodes::count, 0);  // nobody asked for an entry yet
    EXPECT_EQ(request->assetBundle->LoadAsset<TextAsset>("first")->text(), "probe");
    EXPECT_EQ(request->assetBundle->LoadAsset<TextAsset>("assets/first.probe")->text(), "probe");
    // Two loads under two spellings, one decode.
    EXPECT_EQ(Decodes::count, 1);  // kept after the first use
    // The decode ran on the thread that asked for the asset, although the loader would have been
    // allowed on another.
    EXPECT_EQ(Decodes::thread.load(), std::this_thread::get_id());
    EXPECT_NE(request->assetBundle->LoadAsset<TemplateAsset>("bus")->Instantiate(), nullptr);
    EXPECT_NE(request->assetBundle->LoadAsset<Tuning>("tuning"), nullptr);  // a main-thread loader
}

TEST_F(AssetBundleTest, AsyncLoadOfAMissingFileFailsWithOneWarning) {
    LogCapture log;
    // The fixture empties the scratch folder first, so a file left by an earlier run cannot be
    // found here.
    auto request = AssetBundle::LoadFromFileAsync((scratch_ / "missing.bundle").string());
    ASSERT_TRUE(RunUntil(*runtime_, [&] { return request->isDone; }));
    // A failed load still reaches isDone; the null bundle is what tells it apart from a success.
    EXPECT_EQ(request->assetBundle, nullptr);
    auto messages = log.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(Mentions(messages[0], {"missing.bundle"})) << messages[0];
}

}  // namespace
