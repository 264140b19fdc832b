#pragma once
// Code-built cars on the real controller: a box body on four wheel models, whose wheel colliders
// the controller's own authoring action builds, in a headless runtime of one physics step a frame
// with physics and input installed.
#include <memory>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/effects/VeltraSkidmarks.h"
#include "game/vehicle/VeltraCarControllerV2.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace Quarlow::Projects::Ironhowl::Vehicle::Testing {

struct CarShape {
    float mass = 1200.0f;
    float wheelRadius = 0.35f;
    float trackHalf = 0.8f;
    float axle = 1.3f;
    VeltraCarControllerV2::WheelType drive = VeltraCarControllerV2::WheelType::RWD;
    std::vector<float> gearSpeed{0, 40, 80, 120, 160, 200};
    float curveFactor = 1.0f;  // every gear's torque curve is flat at this factor
};

// A box mesh of the given size around the origin, so a renderer has bounds.
inline std::shared_ptr<Engine::Mesh> BoxMesh(const Engine::Vector3& size) {
    auto mesh = std::make_shared<Engine::Mesh>("Box");
    std::vector<Engine::Vector3> corners;
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) corners.push_back(Engine::Vector3::Scale({x, y, z}, size));
    mesh->SetVertices(corners);
    mesh->SetTriangles({0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7});
    return mesh;
}

// The scene's tyre-mark mesh, which every wheel's marks join.
inline void AddSkidmarks() { Engine::GameObject::Create("Skidmarks")->AddComponent<VeltraSkidmarks>(); }

// The root stands on the ground plane at `position`: wheel models touch it, the body is above.
inline VeltraCarControllerV2* BuildCar(const std::string& name, const Engine::Vector3& position, const CarShape& shape = {},
                                       const Engine::Quaternion& rotation = Engine::Quaternion::identity) {
    using namespace Engine;
    GameObject* root = GameObject::Create(name);
    root->SetLayer(Layers::Vehicle);
    root->SetTag("Player");
    auto* box = root->AddComponent<BoxCollider>();
    box->SetCenter({0, shape.wheelRadius + 0.35f, 0});
    box->SetSize({2.0f * shape.trackHalf, 0.6f, 2.0f * shape.axle + 1.4f});
    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(shape.mass);
    auto* car = root->AddComponent<VeltraCarControllerV2>();
    car->rigid = body;  // as Init will, so a test can push the body before the first frame
    Ref<Transform>* models[] = {&car->FrontLeftWheelTransform, &car->FrontRightWheelTransform, &car->RearLeftWheelTransform,
                                &car->RearRightWheelTransform};
    const char* names[] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
    for (int i = 0; i < 4; ++i) {
        GameObject* wheel = GameObject::Create(names[i]);
        wheel->transform()->SetParent(root->transform(), false);
        wheel->transform()->SetLocalPosition({i % 2 ? shape.trackHalf : -shape.trackHalf, shape.wheelRadius, i < 2 ? shape.axle : -shape.axle});
        wheel->AddComponent<MeshFilter>()->SetSharedMesh(BoxMesh({0.25f, 2.0f * shape.wheelRadius, 2.0f * shape.wheelRadius}));
        wheel->AddComponent<MeshRenderer>();
        models[i]->Reset(wheel->transform());
    }
    car->CreateWheelColliders();
    root->transform()->SetPositionAndRotation(position, rotation);
    car->_wheelTypeChoise = shape.drive;
    car->gearSpeed = shape.gearSpeed;
    car->engineTorqueCurve.assign(shape.gearSpeed.size(), TorqueCurve{{{0.0f, shape.curveFactor}}});
    return car;
}

class VehicleTest : public Engine::Testing::PhysicsTest {
protected:
    VehicleTest() {
        runtime().AddSystem(&input_);
        AddSkidmarks();
    }
    void Hold(const char* axis, float value) { input_.SetAxisOverride(axis, value); }
    // Speed in the game's unit.
    static float SpeedOf(const VeltraCarControllerV2& car) { return car.rigid->velocity().magnitude() * 3.0f; }

    Engine::InputSystem input_;
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle::Testing
