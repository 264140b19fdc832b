// The sun's shadow cascades round a chase camera: they cover what the camera sees within the
// shadow distance, the near one densely, and they move in whole texels, so shadow edges stay put.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/render/ShadowCascadeFit.h"

namespace Engine::Testing {
namespace {

const Vector3 kSun = Vector3(0.3f, -1.0f, 0.4f).normalized();
// With a split of 0.25 the near cascade ends at a quarter of the 60 m shadow distance, 15 m from
// the camera.
const ShadowFitSettings kHigh{2048, 60.0f, 2, 0.25f};

// A camera 7 m behind and 3 m above a car at `car` heading along `yaw` degrees, looking at it.
ShadowView Chase(const Vector3& car, float yaw, float fov = 60.0f, float aspect = 16.0f / 9.0f) {
    // At yaw 0 this is (0, 0, -1), which puts the eye at (0, 3, -7) from the car.
    const Vector3 back = Quaternion::Euler(0, yaw, 0) * Vector3::back;
    const Vector3 eye = car + back * 7.0f + Vector3(0, 3.0f, 0);
    return {Matrix4x4::LookAt(eye, car + Vector3(0, 0.8f, 0)), fov, aspect, 0.3f, 1000.0f};
}

// Every call starts from a fresh ShadowFrame, so the fit cannot lean on the frame before. The
// steadiness tested below has to come from the view, the sun and the settings alone.
ShadowFrame Fit(const ShadowView& view, const ShadowFitSettings& settings = kHigh) {
    ShadowFrame shadow;
    FitShadowCascades(view, kSun, settings, shadow);
    return shadow;
}

// Where a world point lands in a cascade's map, in texels (x, y) and depth 0..1 (z).
Vector3 InTexels(const ShadowFrame& shadow, int cascade, const Vector3& world) {
    // The sampling matrix gives map coordinates from 0 to 1. Multiplied by the resolution they
    // become texels: 0.5 in a 2048 map is texel 1024.
    const Vector3 c = shadow.cascades[static_cast<size_t>(cascade)].sampling.MultiplyPoint3x4(world);
    return {c.x * static_cast<float>(shadow.resolution), c.y * static_cast<float>(shadow.resolution), c.z};
}

// Rounds down, not towards zero, so negative input also gives 0 to 1: -0.25 gives 0.75.
float Fraction(float v) { return v - std::floor(v); }

TEST(ShadowFitTest, CascadesSlideInWholeTexelsWhileTheChaseCameraMovesAndTurns) {
    // Points fixed in the world. They need not lie inside a map, because only the shift of their
    // texel coordinates between two fits matters.
    const Vector3 landmarks[] = {{3.1f, 0.0f, 5.7f}, {-12.4f, 0.5f, 20.2f}};
    const ShadowFrame first = Fit(Chase({0, 0, 0}, 0));
    for (int step = 1; step <= 40; ++step) {
        // Driving a curve: moves of a few centimetres and turns of a few degrees a frame.
        const float yaw = 4.5f * static_cast<float>(step);
        // By the last step the car has reached (14.8, 0, 9.2) and turned 180°. Each step is
        // compared with the first fit, not the previous one, so a small drift would add up and
        // show.
        const Vector3 car(0.37f * static_cast<float>(step), 0.0f, 0.23f * static_cast<float>(step));
        const ShadowFrame now = Fit(Chase(car, yaw));
        SCOPED_TRACE(step);
        for (int cascade = 0; cascade < 2; ++cascade) {
            const auto i = static_cast<size_t>(cascade);
            // Has to hold for the next checks to mean anything: with another scale, each landmark
            // would shift by its own amount.
            EXPECT_FLOAT_EQ(now.cascades[i].texelWorldSize, first.cascades[i].texelWorldSize) << "turning keeps the map's size";
            for (const Vector3& p : landmarks) {
                const Vector3 a = InTexels(first, cascade, p), b = InTexels(now, cascade, p);
                // Measures how far the shift is from the nearest whole texel. A shift of 2.99
                // becomes 3.49, whose fraction 0.49 is 0.01 from a half. Without the added half,
                // 2.99 would look almost a full texel off.
                EXPECT_NEAR(std::fabs(Fraction(a.x - b.x + 0.5f) - 0.5f), 0.0f, 0.01f) << "cascade " << cascade;
                EXPECT_NEAR(std::fabs(Fraction(a.y - b.y + 0.5f) - 0.5f), 0.0f, 0.01f) << "cascade " << cascade;
            }
        }
    }
}

TEST(ShadowFitTest, WhatTheCameraSeesWithinTheDistanceLiesInAMapAndTheNearPartInTheNearOne) {
    struct Case {
        const char* name;
        ShadowView view;
        ShadowFitSettings settings;
    };
    const Case cases[] = {
        {"chase", Chase({5, 0, -3}, 30), kHigh},
        {"chase at speed", Chase({5, 0, -3}, 200, 70), kHigh},
        {"narrow screen", Chase({0, 0, 0}, 90, 50, 4.0f / 3.0f), kHigh},
        {"looking straight down", {Matrix4x4::TRS({0, 20, 0}, Quaternion::Euler(90, 0, 0), Vector3::one), 60, 1.6f, 0.3f, 1000}, kHigh},
        {"one cascade", Chase({0, 0, 0}, 0), {1024, 40.0f, 1, 0.25f}},
        {"far plane short of the distance", {Matrix4x4::LookAt({0, 2, 0}, {0, 1, 10}), 60, 1.8f, 0.5f, 30.0f}, kHigh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShadowFrame shadow = Fit(c.view, c.settings);
        ASSERT_EQ(shadow.cascadeCount, c.settings.cascades);
        // Shadows end at the far plane if that comes first. In the last case this gives 30 m
        // instead of 60, and the split moves in with it to 7.5 m.
        const float reach = std::min(c.view.farClip, c.settings.distance);
        EXPECT_FLOAT_EQ(shadow.distance, reach);
        const float split = c.settings.cascades > 1 ? c.settings.split * reach : reach;
        const float tanY = std::tan(c.view.fieldOfView * Mathf::Deg2Rad * 0.5f), tanX = tanY * c.view.aspect;
        // Walks about 23 depths from the near plane outwards. At each one, sx and sy of -1 and 1
        // are the edges of the view, where a map fitted too tightly would miss first.
        for (float depth = c.view.nearClip; depth <= reach; depth += reach / 23.0f)
            for (float sx : {-1.0f, -0.5f, 0.0f, 0.7f, 1.0f})
                for (float sy : {-1.0f, 0.0f, 1.0f}) {
                    // Camera space looks along +z. The half width and half height of the view grow
                    // with depth, so the tangents are scaled by it.
                    const Vector3 world = c.view.cameraToWorld.MultiplyPoint3x4({sx * tanX * depth, sy * tanY * depth, depth});
                    const int last = shadow.cascadeCount - 1;
                    // The last cascade is tested at all depths, also in front of the split, so it
                    // has to cover the full range and not only the part the near one leaves.
                    const Vector3 far = InTexels(shadow, last, world) / static_cast<float>(shadow.resolution);
                    EXPECT_TRUE(far.x > 0 && far.x < 1 && far.y > 0 && far.y < 1 && far.z > 0 && far.z < 1)
                        << "at depth " << depth << " (" << sx << ", " << sy << "): " << far.x << ", " << far.y << ", " << far.z;
                    if (depth > split) continue;
                    const Vector3 near = InTexels(shadow, 0, world) / static_cast<float>(shadow.resolution);
                    EXPECT_TRUE(near.x > 0 && near.x < 1 && near.y > 0 && near.y < 1 && near.z > 0 && near.z < 1)
                        << "near slice at depth " << depth << ": " << near.x << ", " << near.y << ", " << near.z;
                }
    }
}

TEST(ShadowFitTest, TheNearCascadeIsDenserAndAWideningViewResizesItInFewSteps) {
    const ShadowFrame shadow = Fit(Chase({0, 0, 0}, 0));
    EXPECT_LT(shadow.cascades[0].texelWorldSize * 3.0f, shadow.cascades[1].texelWorldSize);
    // Over 2048 texels, 0.025 m each allows the near map to be at most about 51 m wide.
    EXPECT_LT(shadow.cascades[0].texelWorldSize, 0.025f) << "a couple of centimetres a texel round the car";
    // The chase camera widens from 50° to 70° with speed.
    std::set<float> sizes;
    float previous = 0.0f;
    for (float fov = 50.0f; fov <= 70.0f; fov += 0.1f) {
        const float size = Fit(Chase({0, 0, 0}, 0, fov)).cascades[0].texelWorldSize;
        // A wider view may keep the size or raise it, but never lower it.
        EXPECT_GE(size, previous);
        previous = size;
        sizes.insert(size);
    }
    // About 200 fits may give at most six different sizes. The set compares floats exactly, so
    // this works only if the size is rounded to steps; a size that followed the angle smoothly
    // would give a new value nearly every time.
    EXPECT_LE(sizes.size(), 6u);
}

TEST(ShadowFitTest, CastersWhoseShadowStaysInTheNearCascadeSkipTheFarOne) {
    const ShadowView view = Chase({0, 0, 0}, 0);
    const ShadowFrame two = Fit(view), one = Fit(view, {1024, 40.0f, 1, 0.25f});
    const Bounds car({0, 0.7f, 0}, {1.9f, 1.4f, 4.5f});
    // At 40 m ahead this car is far beyond the 15 m where the near cascade's share ends.
    const Bounds distantCar({0, 0.7f, 40}, {1.9f, 1.4f, 4.5f});
    // The slab's top is at y 0. It passes under the camera but runs 50 m out each way, so being
    // partly near is not enough to skip the far cascade.
    const Bounds ground({0, -0.5f, 0}, {100, 1, 100});
    EXPECT_TRUE(ShadowsOnlyInNearCascade(two, car));
    EXPECT_FALSE(ShadowsOnlyInNearCascade(two, distantCar));
    EXPECT_FALSE(ShadowsOnlyInNearCascade(two, ground));
    EXPECT_FALSE(ShadowsOnlyInNearCascade(one, car)) << "a single cascade is the only one";
}

}  // namespace
}  // namespace Engine::Testing
