// What the scene's name decides: the showroom ("Menu") does no driving and keeps its wheel models
// on the ground with WheelAlign; "test" scenes make test cars; other scenes drive.
#include "engine/runtime/Scene.h"
#include "engine/runtime/World.h"
#include "game/vehicle/WheelAlign.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace Quarlow::Projects::Ironhowl::Vehicle::Testing {
namespace {

using Engine::Vector3;

class LifecycleTest : public VehicleTest {
protected:
    VeltraCarControllerV2* CarInScene(const std::string& scene) {
        Engine::SceneManager::RegisterScene(scene, [](Engine::Scene&) {
            AddSkidmarks();
            Engine::Testing::Ground();
            VeltraCarControllerV2* car = BuildCar("Car", {0, 0.3f, 0});
            Engine::GameObject* wheel = car->FrontLeftWheelTransform->gameObject();
            wheel->AddComponent<WheelAlign>()->CorrespondingCollider = car->FrontLeftWheelCollider;
        });
        Engine::SceneManager::LoadScene(scene);
        Frames(2);
        return Engine::World::Get().FindObjectOfType<VeltraCarControllerV2>();
    }
};

TEST_F(LifecycleTest, SceneNamesDecideWhatTheCarDoes) {
    struct Case {
        const char* scene;
        bool test, canControl, drives, wheelAlignActive;
    };
    for (const Case& c : {Case{"Menu", true, false, false, true}, Case{"test", true, true, true, false},
                          Case{"testMenu", true, true, true, false}, Case{"Game", false, true, true, false}}) {
        SCOPED_TRACE(c.scene);
        VeltraCarControllerV2* car = CarInScene(c.scene);
        ASSERT_TRUE(car);
        Hold("Vertical", 1.0f);
        Seconds(1.0);
        EXPECT_EQ(car->test, c.test);
        EXPECT_EQ(car->canControl, c.canControl);
        EXPECT_EQ(car->RearLeftWheelCollider->motorTorque > 0.0f, c.drives);
        auto* align = car->FrontLeftWheelTransform->gameObject()->GetComponent<WheelAlign>();
        EXPECT_EQ(align->active, c.wheelAlignActive);
        // In the showroom the model stays on the ground under its collider all the same.
        EXPECT_NEAR(car->FrontLeftWheelTransform->position().y, car->FrontLeftWheelCollider->radius, 0.02f);
        Hold("Vertical", 0.0f);
    }
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Vehicle::Testing
