/*
 * Checks how Registry turns a Tuning into JSON and back: what survives the round trip, which
 * spellings a field accepts, and which warnings bad input raises. Most tests go through the
 * fixture's Read, which parses into a fresh object and returns the warnings logged meanwhile. The
 * tests on repeated unknown fields and on references build their own LoadReport and ReadContext,
 * because there the lifetime or the name of the report matters. A bad field is expected to cost a
 * warning while the rest of the object is still read.
 */
#include <nlohmann/json.hpp>

#include "AssetsTestUtil.h"

using namespace Engine;
using namespace AssetsTest;
using nlohmann::json;

namespace {

class RegistryTest : public AssetsFixture {
protected:
    // Reads fields into a fresh Tuning; returns it with the warnings it caused.
    std::pair<std::unique_ptr<Tuning>, std::vector<std::string>> Read(const json& fields) {
        // Created ahead of the read so that Messages() holds whatever the read logs.
        LogCapture log;
        LoadReport report("tuning.asset");
        ReadContext context(report);
        auto tuning = std::make_unique<Tuning>();
        // True is expected even for the malformed fields some tests pass in: a bad field shows up
        // as a warning, not as a failed call.
        EXPECT_TRUE(Registry::FromJson(fields, *tuning, context));
        return {std::move(tuning), log.Messages()};
    }
};

TEST_F(RegistryTest, WritesEveryKindOfFieldAndReadsItBack) {
    Tuning t;
    t.grip = 0.4f;
    // 2^40 does not fit in 32 bits, so a narrowing anywhere on the way out or back would show.
    t.price = int64_t{1} << 40;
    t.ratio = 0.125;
    t.unlocked = true;
    t.title = "Bus";
    t.mode = Mode::Derby;
    t.offset = {1, 2};
    t.centre = {1, 2, 3};
    t.weights = {1, 2, 3, 4};
    t.tilt = Quaternion::Euler(10, 20, 30);
    t.tint = Color(1, 0.5f, 0, 1);
    t.tags = {"fast", "heavy"};
    t.stock = {{"red", 2}, {"blue", 0}};
    // JSON object keys are strings, so the integer slots 0 and 3 are written as "0" and "3" and
    // must be parsed back into integers.
    t.wheelsBySlot = {{0, {0.4f, true}}, {3, {0.5f, false}}};
    t.spare = Wheel{0.25f, false};
    // The empty middle row must survive as an empty array; dropping it would shift {3} to index 1.
    t.grid = {{1, 2}, {}, {3}};

    json written = Registry::ToJson(t);
    EXPECT_EQ(written["grip"], json(0.4));  // shortest decimal, not 0.4000000059604645
    EXPECT_EQ(written["mode"], "Derby");
    EXPECT_EQ(written["spare"], json({{"radius", 0.25}, {"powered", false}}));
    // An unset reference is written as an explicit null, not left out.
    EXPECT_EQ(written["blurb"], nullptr);
    EXPECT_EQ(written["wheelsBySlot"]["3"]["radius"], json(0.5));

    auto [back, warnings] = Read(written);
    EXPECT_TRUE(warnings.empty());
    // Comparing the JSON of both objects covers every written field without needing an equality
    // operator on Tuning.
    EXPECT_EQ(Registry::ToJson(*back), written);
    EXPECT_EQ(back->price, t.price);
    // Compared as an angle with a tolerance, because the components may come back with rounding
    // differences.
    EXPECT_LT(Quaternion::Angle(back->tilt, t.tilt), 0.01f);
}

TEST_F(RegistryTest, AcceptsEachWrittenFormOfAValue) {
    // A quaternion stores half the angle: 90 degrees about y gives y = sin 45 and w = cos 45, both
    // 0.70710678.
    const float halfTurn = 0.70710678f;
    struct Case {
        const char* fields;
        // A std::function, because one of the checks captures halfTurn and could not convert to a
        // plain function pointer.
        std::function<bool(const Tuning&)> holds;
    };
    // -9007199254740993 is -(2^53 + 1), which a double would round to ...992, so integers must not
    // pass through one. A whole number written as 3.0 still counts as an integer. In colours the
    // alpha byte 80 is 128/255, and a missing alpha means 1.
    const Case cases[] = {
        {R"({"tilt": [0, 90, 0]})", [](const Tuning& t) { return Quaternion::Angle(t.tilt, Quaternion::Euler(0, 90, 0)) < 0.01f; }},
        {R"({"tilt": {"x": 0, "y": 0.70710678, "z": 0, "w": 0.70710678}})",
         [&](const Tuning& t) { return Quaternion::Angle(t.tilt, Quaternion(0, halfTurn, 0, halfTurn)) < 0.01f; }},
        {R"({"tint": "#FF000080"})", [](const Tuning& t) { return t.tint == Color(1, 0, 0, 128.0f / 255.0f); }},
        {R"({"tint": "00ff00"})", [](const Tuning& t) { return t.tint == Color(0, 1, 0, 1); }},
        {R"({"tint": [1, 0, 0]})", [](const Tuning& t) { return t.tint == Color(1, 0, 0, 1); }},
        {R"({"tint": [1, 0, 0, 0.5]})", [](const Tuning& t) { return t.tint == Color(1, 0, 0, 0.5f); }},
        {R"({"mode": "Derby"})", [](const Tuning& t) { return t.mode == Mode::Derby; }},
        {R"({"mode": 3})", [](const Tuning& t) { return t.mode == Mode::Derby; }},
        {R"({"price": 3.0})", [](const Tuning& t) { return t.price == 3; }},
        {R"({"price": -9007199254740993})", [](const Tuning& t) { return t.price == -9007199254740993; }},
        {R"({"centre": {"y": 2}})", [](const Tuning& t) { return t.centre == Vector3(0, 2, 0); }},
        {R"({"spare": {"radius": 0.2}})", [](const Tuning& t) { return t.spare && t.spare->radius == 0.2f; }},
        {R"({"spare": null})", [](const Tuning& t) { return !t.spare; }},
        {R"({"grid": [[1], [2, 3]]})", [](const Tuning& t) { return t.grid == std::vector<std::vector<int>>{{1}, {2, 3}}; }},
    };
    for (const Case& c : cases) {
        auto [tuning, warnings] = Read(json::parse(c.fields));
        EXPECT_TRUE(c.holds(*tuning)) << c.fields;
        EXPECT_TRUE(warnings.empty()) << c.fields << ": " << (warnings.empty() ? "" : warnings[0]);
    }
}

TEST_F(RegistryTest, AValueOfTheWrongShapeWarnsOnceAndKeepsTheDefault) {
    struct Case {
        const char* fields;
        const char* field;  // named by the warning
    };
    // Numbers fail on range as well as type: 1e39 is beyond the largest float (about 3.4e38),
    // 18446744073709551615 is 2^64 - 1 and beyond int64_t, and 1.5 is not whole. A quaternion of
    // four zeros has no length to normalise, so it describes no rotation.
    const Case cases[] = {
        {R"({"grip": "fast"})", "grip"},
        {R"({"grip": 1e39})", "grip"},
        {R"({"price": 1.5})", "price"},
        {R"({"price": 18446744073709551615})", "price"},
        {R"({"unlocked": 1})", "unlocked"},
        {R"({"title": ["x"]})", "title"},
        {R"({"mode": "Nope"})", "mode"},
        {R"({"mode": 7})", "mode"},
        {R"({"offset": [1]})", "offset"},
        {R"({"centre": {"q": 1}})", "centre"},
        {R"({"tilt": {"x": 0, "y": 0, "z": 0, "w": 0}})", "tilt"},
        {R"({"tilt": [1, 2, 3, 4, 5]})", "tilt"},
        {R"({"tint": "#12"})", "tint"},
        {R"({"tags": 3})", "tags"},
        {R"({"stock": []})", "stock"},
        {R"({"spare": 5})", "spare"},
        {R"({"blurb": 5})", "blurb"},
        {R"({"blurb": "../outside.txt"})", "blurb"},
        {R"({"blurb": "assets/none.txt"})", "blurb"},
    };
    // The whole object is compared with these defaults, so a bad value that disturbed some other
    // field would be caught too.
    const json defaults = Registry::ToJson(Tuning{});
    for (const Case& c : cases) {
        auto [tuning, warnings] = Read(json::parse(c.fields));
        EXPECT_EQ(Registry::ToJson(*tuning), defaults) << c.fields;
        // An ASSERT, because the next check indexes warnings[0]; the first case with another count
        // ends the test.
        ASSERT_EQ(warnings.size(), 1u) << c.fields;
        EXPECT_TRUE(Mentions(warnings[0], {"tuning.asset", c.field})) << warnings[0];
    }
}

TEST_F(RegistryTest, BadElementsWarnAndTheRestIsRead) {
    auto [tuning, warnings] = Read(json::parse(R"({"tags": ["a", 2, "c"], "stock": {"red": 1, "blue": "x"}, "wheelsBySlot": {"one": {}}})"));
    // A bad list element keeps its place as an empty value, so "c" stays at index 2. A bad map
    // value likewise keeps its key with 0, while a key that cannot be parsed drops its entry.
    EXPECT_EQ(tuning->tags, (std::vector<std::string>{"a", "", "c"}));
    EXPECT_EQ(tuning->stock, (std::map<std::string, int>{{"red", 1}, {"blue", 0}}));
    EXPECT_TRUE(tuning->wheelsBySlot.empty());
    ASSERT_EQ(warnings.size(), 3u);
    // The document lists tags first, yet the order of warnings is stock, tags, wheelsBySlot.
    EXPECT_TRUE(Mentions(warnings[0], {"stock[blue]"})) << warnings[0];  // keys are read in sorted order
    EXPECT_TRUE(Mentions(warnings[1], {"tags[1]"})) << warnings[1];
    EXPECT_TRUE(Mentions(warnings[2], {"'one'"})) << warnings[2];
}

TEST_F(RegistryTest, UnknownFieldsWarnOncePerTypeAndField) {
    LogCapture log;
    LoadReport report("tuning.asset");
    // One context serves all three reads. Read would make a new report each time, and the repeats
    // could not be recognised as such.
    ReadContext context(report);
    Tuning tuning;
    for (int i = 0; i < 3; ++i) Registry::FromJson(json::parse(R"({"grip": 2, "colour": 1, "spare": {"size": 1}})"), tuning, context);
    auto messages = log.Messages();
    // Three reads meet two unknown fields each; the six encounters shrink to two warnings.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(Mentions(messages[0], {"tuning.asset", "Tuning.colour"})) << messages[0];
    // The warning names the type that lacks the field, Wheel, not the path spare.size through
    // which it was reached.
    EXPECT_TRUE(Mentions(messages[1], {"tuning.asset", "Wheel.size"})) << messages[1];
    EXPECT_FLOAT_EQ(tuning.grip, 2.0f);
}

TEST_F(RegistryTest, ReferencesNeedADocument) {
    LogCapture log;
    LoadReport report("loose.json");
    ReadContext context(report);
    Spinner spinner;
    Registry::FromJson(json::parse(R"({"car": "car", "speed": 3})"), spinner, context);
    // "speed" sorts after "car", so this also shows that reading goes on past the unresolved
    // reference.
    EXPECT_FLOAT_EQ(spinner.speed, 3.0f);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_TRUE(Mentions(log.Messages()[0], {"loose.json", "car", "template and scene documents"}));
}

}  // namespace
