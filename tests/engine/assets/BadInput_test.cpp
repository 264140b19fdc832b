// Hostile and broken content: each problem is one clear warning naming the file (and the asset),
// and yields nothing or the best-effort object stated here, never a crash.
#include <nlohmann/json.hpp>

#include <chrono>
#include <random>
#include <thread>

#include "AssetsTestUtil.h"
#include "engine/runtime/Transform.h"

using namespace Engine;
using namespace AssetsTest;

namespace {

// carFields is the JSON text of Car's "fields" object. extra is pasted in right after the
// components array, so it must open with a comma when used, as in the call that adds a "children"
// list.
std::string Bus(const std::string& carFields, const std::string& extra = "") {
    return R"({"name": "Bus", "components": [{"type": "Car", "fields": )" + carFields + "}]" + extra + "}";
}

// Each level opens an object and an array, so depth 40 gives 40 * 2 + 1 = 81 nested brackets but
// just 41 nested objects. The "nesting too deep" row relies on this: 81 passes the limit of 64
// while the object count alone would not.
std::string Nested(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += R"({"name": "n", "children": [)";
    s += "{}";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s;
}

// The root counts as an object too, so 20001 children make 20002 objects. The comma goes before
// each child but the first, where i is 0.
std::string ManyChildren(size_t count) {
    std::string s = R"({"name": "Crowd", "children": [)";
    for (size_t i = 0; i < count; ++i) s += i ? ",{}" : "{}";
    return s + "]}";
}

// Returns null for a null root as well as for a root without a Car, so a predicate can test the
// result before it reads a field.
Car* CarOf(GameObject* root) { return root ? root->GetComponent<Car>() : nullptr; }

// One row of the table below. The extension of path decides how content is treated, and mentions
// holds views, so its needles must outlive the table, which string literals do. A row without an
// instance check may leave that member out; its template is still instantiated.
struct BadAsset {
    const char* what;
    std::string path;
    std::string content;
    std::vector<std::string_view> mentions;       // besides the bundle and the asset path
    bool yields;                                  // an asset still comes out
    std::function<bool(GameObject*)> instance{};  // templates: what the best-effort instance holds
};

class BadInputTest : public AssetsFixture {};

// Every row becomes a sound bundle holding one faulty asset, so the container loads and just the
// asset can complain. The count of messages is taken after loading and two instantiations
// together, so a problem may be noticed at either stage but must be reported once in total.
TEST_F(BadInputTest, EachProblemIsOneWarningAndABestEffortResult) {
    // A bad value must not spoil its neighbours: with mass given as "heavy", mass stays at 1000
    // while gears still becomes 6. An object whose component list is unusable still has 1
    // component, so the 2 in the Turbo row are that one plus Spinner. The colour row makes the
    // same mistake in a parent and its child, and still expects a single message.
    const BadAsset cases[] = {
        {"malformed JSON", "assets/bad.json", R"({"name": "Bus",)", {"malformed JSON"}, false},
        {"nesting too deep", "assets/deep.json", Nested(40), {"nesting deeper than 64"}, false},
        {"too many objects", "assets/crowd.json", ManyChildren(20001), {"more than 20000 objects"}, false},
        {"root not an object", "assets/list.json", "[1, 2]", {"root object"}, false},
        {"unknown extension", "assets/mesh.xyz", "??", {"no loader", ".xyz"}, false},
        {"wrong field type", "assets/a.json", Bus(R"({"mass": "heavy", "gears": 6})"), {"object 'Bus', Car", "'mass'", "a string"}, true,
         [](GameObject* go) { return CarOf(go)->mass == 1000.0f && CarOf(go)->gears == 6; }},
        {"unknown component type", "assets/b.json", R"({"name": "Bus", "components": [{"type": "Turbo"}, {"type": "Spinner"}]})",
         {"unknown component type 'Turbo'", "'Bus'"}, true,
         [](GameObject* go) { return go->components().size() == 2 && go->GetComponent<Spinner>(); }},
        {"unknown field, in two objects", "assets/c.json", Bus(R"({"colour": 1})", R"(, "children": [)" + Bus(R"({"colour": 2})") + "]"),
         {"unknown field 'Car.colour'"}, true, [](GameObject* go) { return CarOf(go) && go->transform()->childCount() == 1; }},
        {"reference to a missing id", "assets/d.json", Bus(R"({"body": "nobody"})"), {"'body'", "'nobody'"}, true,
         [](GameObject* go) { return CarOf(go) && !CarOf(go)->body; }},
        {"asset path leaving its folder", "assets/e.json", Bus(R"({"horn": "../x.txt"})"), {"'horn'", "bad asset path"}, true,
         [](GameObject* go) { return CarOf(go) && !CarOf(go)->horn; }},
        {"absolute asset path", "assets/f.json", Bus(R"({"horn": "/etc/passwd"})"), {"'horn'", "bad asset path"}, true,
         [](GameObject* go) { return CarOf(go) && !CarOf(go)->horn; }},
        {"id used twice", "assets/g.json", R"({"name": "A", "id": "x", "children": [{"name": "B", "id": "x"}]})", {"'x' is used twice"}, true},
        {"layer out of range", "assets/h.json", R"({"name": "A", "layer": 99})", {"layer 99"}, true,
         [](GameObject* go) { return go->layer() == 0; }},
        {"components not a list", "assets/i.json", R"({"name": "A", "components": {"type": "Car"}})", {"\"components\" is not an array"}, true,
         [](GameObject* go) { return go->components().size() == 1; }},
        {"over-long name", "assets/j.json", R"({"name": ")" + std::string(70000, 'n') + R"("})", {"'name'", "longer than"}, true,
         [](GameObject* go) { return go->name() == "GameObject"; }},
        {"unknown object key", "assets/k.json", R"({"name": "A", "colour": "red"})", {"unknown object key 'colour'"}, true},
        {"settings of unknown type", "assets/l.asset", R"({"type": "Nope", "fields": {}})", {"unknown settings asset type 'Nope'"}, false},
        {"settings not an object", "assets/m.asset", "[]", {"settings asset is a JSON object"}, false},
        {"settings field of the wrong type", "assets/n.asset", R"({"type": "Tuning", "fields": {"grip": []}})", {"'grip'"}, true},
        {"scene objects not a list", "assets/o.scene", R"({"objects": 3})", {"\"objects\" is not an array"}, false},
    };
    for (const BadAsset& c : cases) {
        SCOPED_TRACE(c.what);
        auto bundle = AssetBundle::LoadFromMemory(BundleBytes({{c.path, c.content}}), "bad.bundle");
        ASSERT_NE(bundle, nullptr);
        // Made after the bundle is loaded and anew for each row, so the count below covers this
        // asset alone.
        LogCapture log;
        auto asset = bundle->LoadAssetUntyped(c.path);
        EXPECT_EQ(asset != nullptr, c.yields);
        // The cast gives null for a failed load and for an asset that is not a template, such as
        // the Tuning settings, so those rows skip instantiation and go straight to the message
        // checks.
        if (auto tmpl = std::dynamic_pointer_cast<TemplateAsset>(asset)) {
            GameObject* first = tmpl->Instantiate();
            ASSERT_NE(first, nullptr);
            EXPECT_NE(tmpl->Instantiate(), nullptr);  // a second copy warns no more
            if (c.instance) {
                EXPECT_TRUE(c.instance(first));
            }
        }
        auto messages = log.Messages();
        // Stops the test before messages[0] is read from an empty list. The failure text guards
        // against the same case, and otherwise shows the first and last message.
        ASSERT_EQ(messages.size(), 1u) << (messages.empty() ? "" : messages[0] + " | " + messages.back());
        EXPECT_TRUE(Mentions(messages[0], {"bad.bundle", c.path})) << messages[0];
        for (auto needle : c.mentions) EXPECT_TRUE(Mentions(messages[0], {needle})) << messages[0];
        // The over-long name row has 70000 letters, so a warning that echoed the whole name would
        // break this limit.
        EXPECT_LT(messages[0].size(), 400u);  // outside text is cut short
    }
}

// Runs the same bytes through the blocking and the async load. Both must refuse them, and an async
// refusal still has to finish its request.
TEST_F(BadInputTest, DamagedBundlesAreRefusedWithOneWarningNamingTheFile) {
    auto good = BundleBytes({{"assets/a.txt", std::string(200, 'a')}, {"assets/b.txt", "b"}});
    auto truncated = good;
    truncated.resize(good.size() / 2);
    auto badMagic = good;
    // XOR with 0xff flips all eight bits, so the byte is sure to differ from the right one.
    badMagic[0] ^= 0xff;
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}}, {"truncated", truncated}, {"bad magic", badMagic}, {"text", {'{', '}'}}};
    for (auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        LogCapture log;
        EXPECT_EQ(AssetBundle::LoadFromMemory(bytes, "broken.bundle"), nullptr);
        auto request = AssetBundle::LoadFromMemoryAsync(bytes, "broken.bundle");
        // Keeps frames running while the request is pending. The cap of 20000 rounds at 500
        // microseconds means at least 10 seconds of waiting, after which a stuck request fails the
        // isDone check instead of hanging the test.
        for (int i = 0; i < 20000 && !request->isDone; ++i) {
            runtime_->RunFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        EXPECT_TRUE(request->isDone);
        EXPECT_EQ(request->assetBundle, nullptr);
        auto messages = log.Messages();
        // One warning from the blocking load and one from the async load.
        ASSERT_EQ(messages.size(), 2u);
        for (auto& m : messages) EXPECT_TRUE(Mentions(m, {"broken.bundle"})) << m;
    }
}

TEST_F(BadInputTest, ADamagedEntryFailsAloneWithOneWarning) {
    auto bytes = BundleBytes({{"assets/a.txt", std::string(200, 'a')}, {"assets/b.txt", "b"}});
    // Parses the bytes while they are still good, to learn where the first entry's data starts.
    uint64_t offset = BundleFile::FromMemory(bytes, "probe")->Entries()[0].offset;
    // XOR with a nonzero value always changes the byte. It lies in the entry's data, so the header
    // and TOC stay valid and the bundle itself still loads.
    bytes[offset + 2] ^= 0x5a;
    auto bundle = AssetBundle::LoadFromMemory(bytes, "dented.bundle");
    ASSERT_NE(bundle, nullptr);
    LogCapture log;
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("assets/a.txt"), nullptr);
    // The second attempt must fail again but add no message, which is why one warning is expected
    // for two failures.
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("assets/a.txt"), nullptr);
    ASSERT_NE(bundle->LoadAsset<TextAsset>("b"), nullptr);
    auto messages = log.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(Mentions(messages[0], {"dented.bundle", "assets/a.txt"})) << messages[0];
}

// Damages one compressed and one stored entry, since the two are caught in different ways and give
// different warnings.
TEST_F(BadInputTest, DamagedEntriesOfAnAsyncLoadAreWarnedOnFirstUse) {
    std::string noise(300, '\0');  // LZ4 cannot shrink it, so it is stored
    // The fixed seed gives the same noise on every run, and the zeros above are all overwritten.
    std::mt19937 rng(5);
    for (char& c : noise) c = static_cast<char>(rng());
    auto bytes = BundleBytes({{"assets/a.txt", std::string(200, 'a')}, {"assets/noise.txt", noise}, {"assets/b.txt", "b"}});
    auto probe = BundleFile::FromMemory(bytes, "probe");
    // Checks the setup: if either entry used the other method, the messages expected at the end
    // would not apply.
    ASSERT_EQ(probe->Entries()[0].method, BundleFormat::Method::Lz4);
    ASSERT_EQ(probe->Entries()[1].method, BundleFormat::Method::Stored);
    // Entry 2, b.txt, is left intact so that it can show that its neighbours' damage does not
    // spread.
    for (size_t i : {0, 1}) bytes[probe->Entries()[i].offset + 2] ^= 0x5a;

    LogCapture log;
    auto request = AssetBundle::LoadFromMemoryAsync(bytes, "dented.bundle");
    for (int i = 0; i < 20000 && !request->isDone; ++i) {
        runtime_->RunFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ASSERT_TRUE(request->isDone);
    ASSERT_NE(request->assetBundle, nullptr);  // the header and TOC are sound
    EXPECT_TRUE(log.Messages().empty());       // entries are checked when used
    // The order of this loop fixes the order of the warnings checked below: a.txt first, then
    // noise.txt.
    for (const char* path : {"assets/a.txt", "assets/noise.txt"}) {
        EXPECT_EQ(request->assetBundle->LoadAsset<TextAsset>(path), nullptr);
        EXPECT_EQ(request->assetBundle->LoadAsset<TextAsset>(path), nullptr);  // warned once
    }
    ASSERT_NE(request->assetBundle->LoadAsset<TextAsset>("b"), nullptr);
    auto messages = log.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(Mentions(messages[0], {"dented.bundle", "assets/a.txt", "damaged"})) << messages[0];
    EXPECT_TRUE(Mentions(messages[1], {"dented.bundle", "assets/noise.txt", "checksum mismatch"})) << messages[1];
}

// An exception thrown by a loader must end as a null asset and one warning that carries the
// exception's text. If it escaped, LoadAssetUntyped would throw into the test.
TEST_F(BadInputTest, LoaderExceptionsStayInsideTheLoader) {
    AssetLoaders::Register(".throws", [](std::span<const uint8_t>, const AssetLoadContext&) -> std::shared_ptr<Asset> {
        throw std::runtime_error("decoder gave up");
    });
    auto bundle = AssetBundle::LoadFromMemory(BundleBytes({{"assets/x.throws", "x"}}), "throws.bundle");
    LogCapture log;
    EXPECT_EQ(bundle->LoadAssetUntyped("x"), nullptr);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_TRUE(Mentions(log.Messages()[0], {"throws.bundle", "assets/x.throws", "decoder gave up"}));
}

}  // namespace
