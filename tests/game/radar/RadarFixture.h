#pragma once
// The radar object of the game scene, built on its own from the scene file with the baked
// built-in resources, a players' registry, and cars as bare transforms placed by hand.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/runtime/GameObject.h"
#include "game/match/MatchTypes.h"
#include "game/match/PlayersPool.h"
#include "game/radar/RadarTypes.h"
#include "game/radar/radar.h"

namespace Quarlow::Testing {

// The game scene's top-level object of that name (null when there is none).
inline nlohmann::json GameSceneJson(const std::string& name) {
    std::ifstream file(IRONHOWL_GAME_SCENE);
    const nlohmann::json scene = nlohmann::json::parse(file, nullptr, false);
    if (scene.is_object() && scene.contains("objects"))
        for (const auto& object : scene["objects"])
            if (object.is_object() && object.value("name", "") == name) return object;
    return nullptr;
}

// The same, as a template.
inline std::shared_ptr<Engine::TemplateAsset> GameSceneObject(const std::string& name) {
    const nlohmann::json object = GameSceneJson(name);
    if (object.is_null()) return nullptr;
    return Engine::TemplateAsset::FromJson(object, {IRONHOWL_GAME_SCENE, IRONHOWL_GAME_SCENE, {}});
}

inline void UseBakedResources() {
    Engine::RenderTypes::Register();
    Projects::Ironhowl::Match::RegisterTypes();
    Projects::Ironhowl::Radar::RegisterTypes();
    Engine::Resources::SetRoot(std::string(IRONHOWL_BAKED_CONTENT_DIR) + "/resources");
}

// Builds the radar and the registry; the runtime must be running.
class RadarStage {
public:
    RadarStage() {
        pool_ = Engine::GameObject::Create("PlayersPool")->AddComponent<Projects::Ironhowl::Match::PlayersPool>();
        if (auto scene = GameSceneObject("Radar"))
            if (Engine::GameObject* root = scene->Instantiate()) radar_ = root->GetComponent<Projects::Ironhowl::Radar::radar>();
    }

    Projects::Ironhowl::Radar::radar* radar() const { return radar_; }

    // A car at a place and heading; registered with the radar as the centre car or an enemy.
    static Engine::Transform* Car(const Engine::Vector3& at, float yaw = 0.0f) {
        Engine::GameObject* go = Engine::GameObject::Create("Car");
        go->transform()->SetPositionAndRotation(at, Engine::Quaternion::Euler(0.0f, yaw, 0.0f));
        return go->transform();
    }
    // A record registered at that seat, as the match set-up makes one.
    Projects::Ironhowl::InfoPlayer Seat(int networkID) const {
        Projects::Ironhowl::PlayerData data;
        data.player->name = "BOT";
        data.player->networkID = networkID;
        pool_->Add(data);
        return *data.player;
    }
    Engine::Transform* Centre(const Engine::Vector3& at, float yaw = 0.0f) const {
        Engine::Transform* t = Car(at, yaw);
        radar_->CreateTarget(Seat(100), t, true);
        return t;
    }
    Engine::Transform* Enemy(int seat, const Engine::Vector3& at, float yaw = 0.0f) const {
        Engine::Transform* t = Car(at, yaw);
        radar_->CreateTarget(Seat(seat), t, false);
        return t;
    }

    static Engine::Color ColorOf(const Engine::Ref<Engine::GameObject>& arrow) {
        auto* renderer = arrow ? arrow->GetComponent<Engine::MeshRenderer>() : nullptr;
        return renderer ? renderer->material()->color : Engine::Color::clear;
    }

private:
    Projects::Ironhowl::Match::PlayersPool* pool_ = nullptr;
    Projects::Ironhowl::Radar::radar* radar_ = nullptr;
};

}  // namespace Quarlow::Testing
