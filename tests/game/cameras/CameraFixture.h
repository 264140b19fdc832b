#pragma once
// The game scene's main camera (chase camera, motion blur, view switcher) over cars that are
// plain bodies moved by hand: no gravity, no drag, so a set velocity holds. Frames are one
// physics step (0.02 s) long. A match set-up and a HUD can be put in as bare registries (their
// own start-up switched off), so the cameras see their lists and fields only.
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MotionBlur.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Scrollbar.h"
#include "game/cameras/VeltraCamManager.h"
#include "game/cameras/VeltraCarCamera.h"
#include "game/hud/UIManager.h"
#include "game/match/GameInit.h"
#include "game/match/PlayerInfo.h"
#include "game/vehicle/VeltraCarControllerV2.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace Quarlow::Projects::Ironhowl::Cameras::Testing {

using Engine::GameObject;
using Engine::Vector3;

struct HandCar {
    GameObject* root = nullptr;
    Engine::Rigidbody* body = nullptr;
    Vehicle::VeltraCarControllerV2* controller = nullptr;  // in match cars only

    // Velocity in the car's own axes (x right, z forward), m/s.
    void Drive(const Vector3& local) const { body->SetVelocity(root->transform()->TransformDirection(local)); }
};

class CameraTest : public Engine::Testing::PhysicsTest {
protected:
    CameraTest() {
        runtime().AddSystem(&input_);
        camera_ = GameObject::Create("Main Camera");
        camera_->SetTag("MainCamera");
        camera_->transform()->SetPosition({0, 5, -10});
        camera_->AddComponent<Engine::Camera>();
        camera_->AddComponent<Engine::MotionBlur>()->SetEnabled(false);
        chase_ = camera_->AddComponent<VeltraCarCamera>();
        modes_ = camera_->AddComponent<VeltraCamManager>();
    }

    // A car at `position` facing `yaw` degrees; a match car carries a controller (held still:
    // only its fields matter here) and a player record, as the match's live-car lists require.
    HandCar Car(const std::string& name, const Vector3& position, float yaw = 0.0f, bool matchCar = false) {
        HandCar car;
        car.root = GameObject::Create(name);
        car.root->SetTag("Player");
        car.root->transform()->SetPositionAndRotation(position, Engine::Quaternion::Euler(0, yaw, 0));
        car.root->AddComponent<Engine::BoxCollider>()->SetSize({1.8f, 1.2f, 4.2f});
        car.body = car.root->AddComponent<Engine::Rigidbody>();
        car.body->SetUseGravity(false);
        car.body->SetDrag(0.0f);
        car.body->SetAngularDrag(0.0f);
        if (matchCar) {
            car.controller = car.root->AddComponent<Vehicle::VeltraCarControllerV2>();
            car.controller->SetEnabled(false);
            car.root->AddComponent<PlayerInfo>();
        }
        return car;
    }

    void Follow(const HandCar& car) {
        chase_->playerTransform = car.root->transform();
        chase_->playerRigidbody = car.body;
        chase_->playerController = car.controller;
    }

    // A match set-up holding `cars` as its live cars; its own match building is switched off.
    Match::GameInit* Match(std::initializer_list<HandCar> cars) {
        auto* game = GameObject::Create("GameInit")->AddComponent<Match::GameInit>();
        game->SetEnabled(false);
        for (const HandCar& car : cars) game->targets.emplace_back(car.root);
        game->RefreshTargets();
        return game;
    }

    // The HUD with its health bar; its own start-up is switched off.
    Hud::UIManager* Hud() {
        auto* hud = GameObject::Create("HUD")->AddComponent<Hud::UIManager>();
        hud->SetEnabled(false);
        GameObject* bar = GameObject::Create("HealthBar");
        bar->AddComponent<Engine::Scrollbar>();
        hud->healthBar = bar;
        return hud;
    }

    // Where the camera is seen from the car: +z in front of it, -z behind.
    Vector3 CameraFromCar(const HandCar& car) const {
        return car.root->transform()->InverseTransformPoint(camera_->transform()->position());
    }
    float FieldOfView() const { return camera_->GetComponent<Engine::Camera>()->fieldOfView; }
    Engine::MotionBlur* Blur() const { return camera_->GetComponent<Engine::MotionBlur>(); }

    void PressKey(Engine::KeyCode key) {
        input_.KeyDown(key);
        Frames(1);
        input_.KeyUp(key);
        Frames(1);
    }

    Engine::InputSystem input_;
    GameObject* camera_ = nullptr;
    VeltraCarCamera* chase_ = nullptr;
    VeltraCamManager* modes_ = nullptr;
};

}  // namespace Quarlow::Projects::Ironhowl::Cameras::Testing
