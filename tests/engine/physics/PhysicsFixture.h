#pragma once
// A headless runtime (one physics step per frame) with the physics world installed, and builders
// for the bodies the physics tests use.
#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/runtime/GameObject.h"
#include "tests/engine/runtime/RuntimeFixture.h"

namespace Engine::Testing {

inline GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size, float mass = 0.0f,
                       const Quaternion& rotation = Quaternion::identity) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPositionAndRotation(position, rotation);
    go->AddComponent<BoxCollider>()->SetSize(size);
    if (mass > 0.0f) go->AddComponent<Rigidbody>()->SetMass(mass);
    return go;
}

// A 200 m square slab whose top face passes through `top`, tilted by `tilt`.
inline GameObject* Ground(const Vector3& top = Vector3::zero, const Quaternion& tilt = Quaternion::identity) {
    return Box("Ground", top - tilt * Vector3(0, 0.5f, 0), {200, 1, 200}, 0.0f, tilt);
}

struct Car {
    GameObject* root;
    Rigidbody* body;
    WheelCollider* wheels[4];  // front left, front right, rear left, rear right
    void SetMotor(float rear) { wheels[2]->motorTorque = wheels[3]->motorTorque = rear; }
    void SetBrakes(float torque) {
        for (WheelCollider* w : wheels) w->brakeTorque = torque;
    }
    void SetSteer(float degrees) { wheels[0]->steerAngle = wheels[1]->steerAngle = degrees; }
};

inline constexpr float kRideHeight = 0.45f;  // root above the ground when the springs rest
inline constexpr float kWheelRadius = 0.35f;

// A 1200 kg box on four wheels, resting when placed kRideHeight above flat ground.
inline Car MakeCar(const std::string& name, const Vector3& position, const Quaternion& rotation = Quaternion::identity) {
    Car car{};
    car.root = GameObject::Create(name);
    car.root->SetLayer(Layers::Vehicle);
    car.root->transform()->SetPositionAndRotation(position, rotation);
    auto* box = car.root->AddComponent<BoxCollider>();
    box->SetCenter({0, 0.2f, 0});
    box->SetSize({1.8f, 0.5f, 4.2f});
    car.body = car.root->AddComponent<Rigidbody>();
    car.body->SetMass(1200.0f);
    const Vector3 mounts[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
    for (int i = 0; i < 4; ++i) {
        GameObject* w = GameObject::Create(name + "Wheel" + std::to_string(i));
        w->SetLayer(Layers::Wheel);
        w->transform()->SetParent(car.root->transform(), false);
        w->transform()->SetLocalPosition(mounts[i]);
        car.wheels[i] = w->AddComponent<WheelCollider>();
        car.wheels[i]->radius = kWheelRadius;
        car.wheels[i]->suspensionDistance = 0.2f;
        car.wheels[i]->suspensionSpring = {35000.0f, 3500.0f, 0.5f};
    }
    return car;
}

class PhysicsTest : public RuntimeTest {
protected:
    explicit PhysicsTest(double frameStep = 0.02) : RuntimeTest(frameStep), physics_(PhysicsWorld::Install(runtime())) {}
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / 0.02 + 0.5)); }

    std::unique_ptr<PhysicsWorld> physics_;
};

}  // namespace Engine::Testing
