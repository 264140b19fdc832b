// The flat arrow pose is the Euler pose it stands for, to the bit, at every heading.
#include <gtest/gtest.h>

#include "game/radar/ArrowLook.h"

namespace Quarlow::Projects::Ironhowl::Radar {
namespace {

TEST(ArrowPoseTest, FlatArrowRotationIsEulerNinetyYawZero) {
    for (float yaw : {0.0f, 1e-6f, 37.25f, 90.0f, 180.0f, 270.0f, 359.99f, 360.0f, -45.5f, -180.0f, 720.3f, 12345.6f}) {
        SCOPED_TRACE(yaw);
        const Engine::Quaternion flat = FlatArrowRotation(yaw), euler = Engine::Quaternion::Euler(90.0f, yaw, 0.0f);
        EXPECT_EQ(flat.x, euler.x);
        EXPECT_EQ(flat.y, euler.y);
        EXPECT_EQ(flat.z, euler.z);
        EXPECT_EQ(flat.w, euler.w);
    }
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Radar
