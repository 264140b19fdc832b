/*
 * Gives asset tests a common base: types to load, a way to pack entries into bundle bytes, and a
 * fixture that sets up the engine. The fixture creates the runtime and registers the types before
 * a test body runs, so JSON in the tests can name those types and their fields straight away.
 * Warnings are collected through a log listener that lives as long as its capture object.
 * Functions defined here outside a class are inline, so several test files can include the header.
 */
#pragma once
// Shared by the asset tests: a headless Runtime per test, captured warnings, a scratch folder,
// and a few registered types that use every kind of field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"

namespace AssetsTest {

// The gap between 0 and 3 makes a mix-up of an entry's value with its place in the list visible.
enum class Mode { Classic = 0, Derby = 3 };

// The defaults matter: a key left out of the JSON keeps the value given here, as a wheel without
// "powered" stays unpowered.
struct Wheel {
    float radius = 0.3f;
    bool powered = false;
};

// Declared ahead because the two components refer to each other and Car needs the name for its
// Ref.
class Spinner;

class Car : public Engine::Component {
public:
    IRONHOWL_COMPONENT(Car)
    float mass = 1000.0f;
    int gears = 5;
    Mode mode = Mode::Classic;
    Engine::Color paint = Engine::Color::white;
    std::vector<Wheel> wheels;
    Engine::Ref<Engine::GameObject> body;
    Engine::Ref<Spinner> spinner;
    std::shared_ptr<Engine::TextAsset> horn;
    // What Awake saw.
    float massAtAwake = 0.0f;
    // Stays empty when the reference was not yet resolved at that moment.
    std::string bodyAtAwake;
    void Awake() override;
};

class Spinner : public Engine::Component {
public:
    IRONHOWL_COMPONENT(Spinner)
    float speed = 0.0f;
    Engine::Ref<Car> car;
};

// An asset that is not a component, with scalars, vectors, lists, maps keyed by text and by
// number, an optional, a nested list and a reference to another asset.
struct Tuning : Engine::Asset {
    float grip = 1.0f;
    int64_t price = 0;
    double ratio = 0.5;
    bool unlocked = false;
    std::string title;
    Mode mode = Mode::Classic;
    Engine::Vector2 offset;
    Engine::Vector3 centre;
    Engine::Vector4 weights;
    Engine::Quaternion tilt;
    Engine::Color tint;
    std::vector<std::string> tags;
    std::map<std::string, int> stock;
    std::map<int, Wheel> wheelsBySlot;
    std::optional<Wheel> spare;
    std::vector<std::vector<int>> grid;
    std::shared_ptr<Engine::TextAsset> blurb;
};

// Copies the values as they are at this point, so a test can tell whether the fields were filled
// in before or after the call.
inline void Car::Awake() {
    massAtAwake = mass;
    bodyAtAwake = body ? body->name() : "";
}

// Called from the fixture's constructor, so it runs again for each test in a process. The strings
// are the keys used in the JSON; renaming one here means changing the test data too.
inline void RegisterTypes() {
    using Engine::Registry;
    Registry::Enum<Mode>("Mode", {{"Classic", 0}, {"Derby", 3}});
    Registry::Struct<Wheel>("Wheel").Field("radius", &Wheel::radius).Field("powered", &Wheel::powered);
    Registry::Component<Car>()
        .Field("mass", &Car::mass).Field("gears", &Car::gears).Field("mode", &Car::mode).Field("paint", &Car::paint)
        .Field("wheels", &Car::wheels).Field("body", &Car::body).Field("spinner", &Car::spinner).Field("horn", &Car::horn);
    Registry::Component<Spinner>().Field("speed", &Spinner::speed).Field("car", &Spinner::car);
    Registry::Asset<Tuning>("Tuning")
        .Field("grip", &Tuning::grip).Field("price", &Tuning::price).Field("ratio", &Tuning::ratio)
        .Field("unlocked", &Tuning::unlocked).Field("title", &Tuning::title).Field("mode", &Tuning::mode)
        .Field("offset", &Tuning::offset).Field("centre", &Tuning::centre).Field("weights", &Tuning::weights)
        .Field("tilt", &Tuning::tilt).Field("tint", &Tuning::tint).Field("tags", &Tuning::tags)
        .Field("stock", &Tuning::stock).Field("wheelsBySlot", &Tuning::wheelsBySlot).Field("spare", &Tuning::spare)
        .Field("grid", &Tuning::grid).Field("blurb", &Tuning::blurb);
}

// Warnings logged while it lives (from any thread); stderr stays quiet meanwhile.
class LogCapture {
public:
    LogCapture() {
        // Expected warnings would otherwise clutter the test output.
        Engine::Debug::SetConsoleOutput(false);
        // The listener keeps a pointer to this object, so the object must stay where it is; the
        // mutex member already rules out copying and moving.
        id_ = Engine::Debug::AddListener([this](const Engine::LogEntry& e) {
            std::lock_guard lock(mutex_);
            // Drops plain log lines only, so anything more serious counts as a message too.
            if (e.type != Engine::LogType::Log) messages_.push_back(e.message);
        });
    }
    ~LogCapture() {
        // The listener has to go before the members it writes to are destroyed.
        Engine::Debug::RemoveListener(id_);
        Engine::Debug::SetConsoleOutput(true);
    }
    // Returns a copy made under the lock, so the caller can read it while other threads go on
    // logging.
    std::vector<std::string> Messages() {
        std::lock_guard lock(mutex_);
        return messages_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        messages_.clear();
    }

private:
    int id_;
    std::mutex mutex_;
    std::vector<std::string> messages_;
};

// One Runtime per test, the test types registered, and a clean scratch folder.
class AssetsFixture : public ::testing::Test {
protected:
    AssetsFixture() : runtime_(std::make_unique<Engine::Runtime>()) {
        RegisterTypes();
        const char* env = std::getenv("IRONHOWL_TEST_TMP");
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // One folder per test, such as assets/AssetBundleTest.OpensFromFileAndMemory, keeps tests
        // from seeing each other's files.
        scratch_ = std::filesystem::path(env ? env : std::filesystem::temp_directory_path().string()) / "assets" /
                   (std::string(info->test_suite_name()) + "." + info->name());
        // Clears what an earlier run left. Nothing is deleted at the end, so the files can be
        // looked at after a failure.
        std::filesystem::remove_all(scratch_);
        std::filesystem::create_directories(scratch_);
    }
    // Ends the runtime before the rest of the fixture is destroyed.
    void TearDown() override { runtime_.reset(); }

    void Frames(int n) { runtime_->RunFrames(n); }
    // Creates missing parent folders, so a nested relative path works. The unnamed stream closes
    // the file before the path is returned.
    std::filesystem::path WriteFile(const std::string& relative, const std::string& content) {
        auto path = scratch_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    std::unique_ptr<Engine::Runtime> runtime_;
    std::filesystem::path scratch_;
};

inline std::vector<uint8_t> BundleBytes(const std::vector<std::pair<std::string, std::string>>& entries) {
    Engine::BundleWriter writer;
    for (auto& [path, content] : entries) {
        std::string error;
        // A non-fatal check, because the fatal kind returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(writer.Add(path, std::string_view(content), &error)) << error;
    }
    return writer.ToBytes();
}

// True when each needle appears in the text.
inline bool Mentions(const std::string& text, std::initializer_list<std::string_view> needles) {
    // Order and overlap of the needles do not matter, and an empty list gives true.
    for (auto needle : needles)
        if (text.find(needle) == std::string::npos) return false;
    return true;
}

}  // namespace AssetsTest
