// The mouse orbit: the mouse turns it round its target and tilts it within its limits.
#include "engine/core/Mathf.h"
#include "game/cameras/VeltraCameraOrbit.h"
#include "tests/game/cameras/CameraFixture.h"

namespace Quarlow::Projects::Ironhowl::Cameras::Testing {
namespace {

TEST(ClampAngleTest, OneTurnIsTakenOffBeforeTheLimitsApply) {
    struct Case {
        float angle, clamped;
    };
    // Only one turn is removed: -725 becomes -365 and is then held at -20, where full wrapping
    // would have given -5. 370 becomes 10, which is already within the limits.
    for (const Case& c : {Case{45, 45}, Case{100, 80}, Case{-30, -20}, Case{370, 10}, Case{-370, -10}, Case{-725, -20},
                          Case{420, 60}}) {
        SCOPED_TRACE(c.angle);
        EXPECT_FLOAT_EQ(VeltraCameraOrbit::ClampAngle(c.angle, -20, 80), c.clamped);
    }
}

TEST_F(CameraTest, TheOrbitTurnsWithTheMouseAtItsDistanceAndStopsTiltingAtItsLimit) {
    HandCar car = Car("Car", {5, 0, 5});
    Frames(1);
    auto* orbit = modes_->orbitScript.Get();
    ASSERT_TRUE(orbit) << "added by the view switcher";
    const float startYaw = orbit->x;
    orbit->target = car.root->transform();
    orbit->SetEnabled(true);
    input_.SetAxisOverride("Mouse X", 1.0f);
    input_.SetAxisOverride("Mouse Y", 1.0f);
    Frames(20);
    // Each of the 20 frames turns 250 * 0.02 = 5 degrees, 100 in all. That is below 180, so
    // DeltaAngle reports it unfolded even if the yaw wraps.
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(startYaw, orbit->x), 20 * 250 * 0.02f, 0.01f);
    // A positive Mouse Y lowers the tilt, so a steady push ends at the lower limit.
    EXPECT_FLOAT_EQ(orbit->y, orbit->yMinLimit);
    const Vector3 away = camera_->transform()->position() - car.root->transform()->position();
    EXPECT_NEAR(away.magnitude(), orbit->distance, 1e-3f);
    EXPECT_GT(Vector3::Dot(camera_->transform()->forward(), -away.normalized()), 0.9999f) << "looks at the target";
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Cameras::Testing
