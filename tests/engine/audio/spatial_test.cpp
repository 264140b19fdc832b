/*
 * Checks the spatial audio functions against tables of worked cases: first the distance gain on
 * its own, then the full mix of gain and direction that a listener hears. Each test loops over a
 * local table, so a new case is one more row. The second test uses a minimum of 1 and a maximum of
 * 500, as most rows of the first do, so its full 3D gains follow the same inverse-distance rule.
 */
#include <gtest/gtest.h>

#include "engine/audio/Spatial.h"

namespace Engine::Testing {
namespace {

TEST(Spatial, DistanceGainIsInverseDistanceClamped) {
    struct Case { float distance, minDistance, maxDistance, gain; };
    const Case cases[] = {
        {0.5f, 1.0f, 500.0f, 1.0f},      // inside the minimum distance: full volume
        {2.0f, 1.0f, 500.0f, 0.5f},
        {8.0f, 2.0f, 500.0f, 0.25f},
        {1000.0f, 1.0f, 500.0f, 0.002f}, // no further fading past the maximum
        {0.0f, 0.0f, 500.0f, 0.0f},      // minimum distance 0: silent, even at the listener
        {5.0f, 0.0f, 500.0f, 0.0f},
        {9.0f, 3.0f, 1.0f, 1.0f},        // a maximum below the minimum clamps to it
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DistanceGain(c.distance, c.minDistance, c.maxDistance), c.gain)
            << "distance " << c.distance << ", min " << c.minDistance << ", max " << c.maxDistance;
}

// Our axes are left-handed (+X right, +Z ahead); OpenAL's are right-handed with -Z ahead.
TEST(Spatial, DirectionIsListenerRelativeInOpenAlAxes) {
    // Half the square root of 2. An even blend of right (1, 0, 0) and centred (0, 0, -1) points to
    // (0.5, 0, -0.5), which has this value in x and -z once scaled to length 1.
    const float h = 0.70710678f;
    struct Case {
        const char* name;
        Quaternion listenerRotation;
        Vector3 source;
        float blend;
        float gain;
        Vector3 direction;
    };
    const Case cases[] = {
        {"right", Quaternion::identity, {2, 0, 0}, 1.0f, 0.5f, {1, 0, 0}},
        {"ahead", Quaternion::identity, {0, 0, 4}, 1.0f, 0.25f, {0, 0, -1}},
        {"behind", Quaternion::identity, {0, 0, -1}, 1.0f, 1.0f, {0, 0, 1}},
        {"above", Quaternion::identity, {0, 3, 0}, 1.0f, 1.0f / 3.0f, {0, 1, 0}},
        {"listener turned right: ahead is on its left", Quaternion::Euler(0, 90, 0), {0, 0, 2}, 1.0f, 0.5f, {-1, 0, 0}},
        {"listener turned round: right is on its left", Quaternion::Euler(0, 180, 0), {2, 0, 0}, 1.0f, 0.5f, {-1, 0, 0}},
        {"2D: full volume, centred", Quaternion::identity, {50, 0, 0}, 0.0f, 1.0f, {0, 0, -1}},
        {"half 3D", Quaternion::identity, {2, 0, 0}, 0.5f, 0.75f, {h, 0, -h}},
        {"at the listener", Quaternion::identity, {0, 0, 0}, 1.0f, 1.0f, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The listener stands away from the origin, so a mix that forgot to subtract its position
        // would fail.
        const ListenerPose listener{{10, 1, -3}, c.listenerRotation};
        // The offset is added in world axes, not turned with the listener, so the rotated rows
        // depend on the listener's rotation being undone. The blend also moves the gain from 1
        // towards the 3D gain: at distance 2 that is 0.5, so half 3D gives 0.75.
        const SpatialMix mix = Spatialize(listener, listener.position + c.source, c.blend, 1.0f, 500.0f);
        EXPECT_NEAR(mix.gain, c.gain, 1e-5f);
        EXPECT_NEAR(mix.direction.x, c.direction.x, 1e-4f);
        EXPECT_NEAR(mix.direction.y, c.direction.y, 1e-4f);
        EXPECT_NEAR(mix.direction.z, c.direction.z, 1e-4f);
    }
}

}  // namespace
}  // namespace Engine::Testing
