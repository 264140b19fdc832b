// Templates that break the controller's needs: the step that needs the missing element is
// skipped, the fault is logged once per car, and no bad number reaches the physics.
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace Quarlow::Projects::Ironhowl::Vehicle::Testing {
namespace {

using Engine::Vector3;

class FaultsTest : public VehicleTest {
protected:
    // The filter keeps only warnings that contain the controller's name, so a warning that doesn't
    // mention it cannot upset the count of one per car.
    void SetUp() override {
        listener_ = Engine::Debug::AddListener([this](const Engine::LogEntry& e) {
            if (e.type == Engine::LogType::Warning && e.message.find("VeltraCarControllerV2") != std::string::npos)
                warnings_.push_back(e.message);
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it must be gone before the fixture is; a later
        // log entry would otherwise call into a destroyed object.
        Engine::Debug::RemoveListener(listener_);
        VehicleTest::TearDown();
    }
    std::vector<std::string> warnings_;
    // The handle from AddListener, which RemoveListener needs.
    int listener_ = 0;
};

TEST_F(FaultsTest, ABrokenTemplateSkipsTheStepAndLogsOnce) {
    // The breakIt step runs on a freshly built car before its first frame, logged is a piece of
    // the expected warning, and check runs while the throttle is held.
    struct Case {
        const char* what;
        std::function<void(VeltraCarControllerV2&)> breakIt;
        const char* logged;
        std::function<void(VeltraCarControllerV2&)> check;
    };
    const Case cases[] = {
        {"missing wheel collider", [](VeltraCarControllerV2& c) { c.RearLeftWheelCollider.Reset(); }, "wheel collider is missing",
         [](VeltraCarControllerV2& c) { EXPECT_FLOAT_EQ(c.RearRightWheelCollider->motorTorque, 0.0f); }},
        {"fewer torque curves than gears",
         [](VeltraCarControllerV2& c) {
             // One curve leaves index 0 as the last valid one. The check expects the car in gear
             // 1, which then has no curve, so its torque must be zero.
             c.engineTorqueCurve.resize(1);
             c.gearSpeed = {0, 5, 200, 300, 400, 500};
         },
         "fewer torque curves", [](VeltraCarControllerV2& c) {
             EXPECT_EQ(c.currentGear, 1);
             EXPECT_FLOAT_EQ(c.RearLeftWheelCollider->motorTorque, 0.0f);
         }},
        {"fewer gear speeds than gears", [](VeltraCarControllerV2& c) { c.gearSpeed = {0, 5}; }, "fewer gear speeds",
         [](VeltraCarControllerV2& c) { EXPECT_EQ(c.currentGear, 1); }},
        {"non-finite torque", [](VeltraCarControllerV2& c) { c.engineTorque = std::nanf(""); }, "not a finite number",
         [](VeltraCarControllerV2& c) { EXPECT_FLOAT_EQ(c.RearLeftWheelCollider->motorTorque, 0.0f); }},
        {"non-finite brake", [](VeltraCarControllerV2& c) { c.brake = INFINITY; }, "not a finite number",
         [](VeltraCarControllerV2& c) { EXPECT_FLOAT_EQ(c.FrontLeftWheelCollider->brakeTorque, 0.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        warnings_.clear();
        Engine::GameObject* ground = Engine::Testing::Ground();
        VeltraCarControllerV2* car = BuildCar("Car", Vector3::zero);
        c.breakIt(*car);
        Hold("Vertical", 1.0f);
        // Four seconds cover many frames, so a fault logged per frame would give far more than one
        // warning.
        Seconds(3.0);
        Hold("Vertical", 0.0f);
        Seconds(1.0);
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_NE(warnings_[0].find(c.logged), std::string::npos) << warnings_[0];
        const Vector3 p = car->transform()->position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        // The throttle goes down again before the check, because zero torque with the throttle
        // released would prove nothing.
        Hold("Vertical", 1.0f);
        Frames(2);
        c.check(*car);
        // Car and ground go at once, so a later case has a single car whose warnings are counted.
        Engine::Object::DestroyImmediate(car->gameObject());
        Engine::Object::DestroyImmediate(ground);
    }
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Vehicle::Testing
