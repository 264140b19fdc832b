#pragma once
// A small derby on the real controller in the scene "Game": hand-placed code-built cars with
// health, each with its player record registered by seat, a match set-up that lists them as the
// live cars (its own start-up is switched off: nothing is spawned from bundles), and contacts
// delivered to the cars as the physics delivers them.
#include <string>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/runtime/Scene.h"
#include "game/match/GameInit.h"
#include "game/match/PlayersPool.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace Quarlow::Projects::Ironhowl::Vehicle::Testing {

class CombatTest : public VehicleTest {
protected:
    void SetUp() override {
        Engine::SceneManager::RegisterScene("Game", [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene("Game");
        Frames(1);
        AddSkidmarks();  // the scene change took the fixture's
        Engine::Testing::Ground();
        Engine::GameObject* match = Engine::GameObject::Create("Match");
        game_ = match->AddComponent<Match::GameInit>();
        game_->SetEnabled(false);  // the set-up's own start-up would build a match from bundles
        pool_ = match->AddComponent<Match::PlayersPool>();
        game_->TimerSec = 0.0f;
        game_->Lives = 1;
    }

    // A car with health at seat `seat` (its record's networkID and its place in the registry).
    VeltraCarControllerV2* AddCar(float mass, const Engine::Vector3& position, const std::string& name = "BOT") {
        CarShape shape;
        shape.mass = mass;
        const int seat = static_cast<int>(cars_.size());
        VeltraCarControllerV2* car = BuildCar("Car" + std::to_string(seat), position, shape);
        car->CarHealth = true;
        auto* info = car->gameObject()->AddComponent<PlayerInfo>();
        info->data.player->name = name;
        info->data.player->networkID = seat;
        info->data.player->Lives = game_->Lives;
        car->playerData = info->data;
        pool_->Add(info->data);
        cars_.push_back(car);
        return car;
    }

    // Lists the cars as the live cars of a running match and lets them start.
    void StartMatch(VeltraCarControllerV2* player = nullptr) {
        for (VeltraCarControllerV2* car : cars_) game_->targets.emplace_back(car->gameObject());
        if (player) {
            game_->playerObject = player->gameObject();
            game_->playerTransform = player->transform();
            game_->playerController = player;
        }
        game_->RefreshTargets();
        game_->IsTargetsActivated(true);
        Frames(1);
    }

    // What `self` receives when it starts touching `other`, as the engine reports it.
    static Engine::Collision ContactWith(VeltraCarControllerV2& self, VeltraCarControllerV2& other) {
        Engine::Collision collision;
        collision.gameObject = other.gameObject();
        collision.transform = other.transform();
        collision.rigidbody = other.rigid.Get();
        const Engine::Vector3 a = self.transform()->position(), b = other.transform()->position();
        collision.relativeVelocity = other.rigid->velocity() - self.rigid->velocity();
        collision.contacts.push_back({(a + b) * 0.5f + Engine::Vector3(0, 0.6f, 0), (a - b).normalized()});
        return collision;
    }

    // One contact between two cars at the given speeds (the game's unit): both receive it.
    static void Contact(VeltraCarControllerV2& a, float speedA, VeltraCarControllerV2& b, float speedB) {
        const Engine::Collision toA = ContactWith(a, b), toB = ContactWith(b, a);
        a.speed = speedA;
        b.speed = speedB;
        a.OnCollisionEnter(toA);
        b.OnCollisionEnter(toB);
    }

    static InfoPlayer& Record(const VeltraCarControllerV2& car) { return *car.playerData.player; }
    static bool IsWreck(const VeltraCarControllerV2& car) { return car.gameObject()->CompareTag("Destroyed"); }

    Match::GameInit* game_ = nullptr;
    Match::PlayersPool* pool_ = nullptr;
    std::vector<VeltraCarControllerV2*> cars_;
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle::Testing
