#pragma once
// The real car and arena templates, from the bundles the build bakes, taken through the game's
// bundle store as the menu and the match take them, in a vehicle test world.
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/runtime/Application.h"
#include "engine/ui/UiTypes.h"
#include "game/cameras/CameraTypes.h"
#include "game/config/ConfigTypes.h"
#include "game/content/AssetBundles.h"
#include "game/content/ContentTypes.h"
#include "game/effects/EffectsTypes.h"
#include "game/match/MatchTypes.h"
#include "game/vehicle/VehicleTypes.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace Quarlow::Projects::Ironhowl::Vehicle::Testing {

struct CatalogCar {
    std::string fileName, name;
};

inline std::vector<CatalogCar> CatalogCars() {
    std::ifstream file(IRONHOWL_CATALOG);
    const auto instance = nlohmann::json::parse(file).at("fields").at("instance");
    std::vector<CatalogCar> cars;
    for (const auto& car : instance.at("vehicles")) cars.push_back({car.at("fileName"), car.at("name")});
    cars.push_back({instance.at("secretVehicle").at("fileName"), instance.at("secretVehicle").at("name")});
    return cars;
}

// The content types the cars and arenas need, and the baked content folder as the game's own.
inline void UseBakedContent() {
    Engine::RenderTypes::Register();
    Engine::PhysicsTypes::Register();
    Engine::RegisterAudioTypes();
    Effects::RegisterTypes();
    Engine::UiTypes::Register();  // the cars' arrow and name label
    Config::RegisterTypes();
    Content::RegisterTypes();
    RegisterTypes();
    Match::RegisterTypes();
    Cameras::RegisterTypes();
    Engine::ApplicationInfo info = Engine::Application::Info();
    info.streamingAssetsPath = IRONHOWL_BAKED_CONTENT_DIR;
    Engine::Application::Configure(info);
    Engine::Resources::SetRoot(std::string(IRONHOWL_BAKED_CONTENT_DIR) + "/resources");
}

// The bundles a test drive takes its scene, car and arena from; the extension bundle holds the
// detonation every car loads.
inline constexpr const char* kDriveBundles[] = {"scenes", "cars", "arenas", "extentions"};

class TemplateTest : public VehicleTest {
protected:
    void SetUp() override {
        UseBakedContent();
        audio_ = Engine::AudioSystem::Install(runtime(), {Engine::AudioMode::Silent});  // the cars' sounds
        for (const char* key : kDriveBundles) ASSERT_TRUE(Quarlow::Utils::AssetBundles::LoadBundle(key)) << key;
        listener_ = Engine::Debug::AddListener([this](const Engine::LogEntry& e) {
            if (e.type != Engine::LogType::Log) warnings_.push_back(e.message);
        });
    }
    void TearDown() override {
        Engine::Debug::RemoveListener(listener_);
        VehicleTest::TearDown();
        for (const char* key : kDriveBundles) Quarlow::Utils::AssetBundles::UnloadBundle(key, false);
    }

    static std::shared_ptr<Engine::TemplateAsset> Car(const std::string& name) {
        return Quarlow::Utils::AssetBundles::LoadAsset<Engine::TemplateAsset>("cars", name);
    }
    static std::shared_ptr<Engine::TemplateAsset> Arena(const std::string& name) {
        return Quarlow::Utils::AssetBundles::LoadAsset<Engine::TemplateAsset>("arenas", name);
    }

    std::vector<std::string> warnings_;

private:
    std::unique_ptr<Engine::AudioSystem> audio_;
    int listener_ = 0;
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle::Testing
