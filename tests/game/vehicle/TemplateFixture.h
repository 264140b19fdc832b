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
#include "engine/core/Log.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/runtime/Application.h"
#include "game/config/ConfigTypes.h"
#include "game/content/AssetBundles.h"
#include "game/content/ContentTypes.h"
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

class TemplateTest : public VehicleTest {
protected:
    void SetUp() override {
        Engine::RenderTypes::Register();
        Engine::PhysicsTypes::Register();
        Config::RegisterTypes();
        Content::RegisterTypes();
        RegisterTypes();
        Match::RegisterTypes();
        Engine::ApplicationInfo info = Engine::Application::Info();
        info.streamingAssetsPath = IRONHOWL_BAKED_CONTENT_DIR;
        Engine::Application::Configure(info);
        Engine::Resources::SetRoot(std::string(IRONHOWL_BAKED_CONTENT_DIR) + "/resources");
        for (const char* key : kBundles) ASSERT_TRUE(Quarlow::Utils::AssetBundles::LoadBundle(key)) << key;
        listener_ = Engine::Debug::AddListener([this](const Engine::LogEntry& e) {
            if (e.type != Engine::LogType::Log) warnings_.push_back(e.message);
        });
    }
    void TearDown() override {
        Engine::Debug::RemoveListener(listener_);
        VehicleTest::TearDown();
        for (const char* key : kBundles) Quarlow::Utils::AssetBundles::UnloadBundle(key, false);
    }

    static std::shared_ptr<Engine::TemplateAsset> Car(const std::string& name) {
        return Quarlow::Utils::AssetBundles::LoadAsset<Engine::TemplateAsset>("cars", name);
    }
    static std::shared_ptr<Engine::TemplateAsset> Arena(const std::string& name) {
        return Quarlow::Utils::AssetBundles::LoadAsset<Engine::TemplateAsset>("arenas", name);
    }

    std::vector<std::string> warnings_;

private:
    static constexpr const char* kBundles[] = {"scenes", "cars", "arenas"};
    int listener_ = 0;
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle::Testing
