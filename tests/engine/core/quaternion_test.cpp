// Quaternion conventions: left-handed positive rotation, Euler order Z then X then Y, and the
// Unity helpers built on them.
#include <gtest/gtest.h>

#include "engine/core/Quaternion.h"
#include "tests/engine/core/MathTestUtil.h"

namespace Engine {
namespace {

using Test::Near;
using Test::SameRotation;

// Checks rotations mostly by what they do to vectors and by comparing them with rotations built
// another way. This first test fixes handedness and Euler order against literal vectors, and the
// later ones lean on it, since they build many of their inputs and expected values with Euler.
// From there the tests cover reading the angles back, replacing the roll, aiming at a direction,
// interpolating and measuring angles. Angles are in degrees, and in q * r the right-hand factor
// acts first.
TEST(Quaternion, EulerRotatesLeftHandedInZThenXThenYOrder) {
    struct Case { Vector3 euler, v, expected; };
    // For {0, 90, 90} on right, the roll comes first and takes right to up, and the yaw about the
    // vertical then leaves it there. With the yaw first, right would go to back, which the roll
    // cannot move.
    const Case cases[] = {
        {{0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
        // Yaw: positive turns right (clockwise seen from above).
        {{0, 90, 0}, Vector3::forward, Vector3::right},
        {{0, -90, 0}, Vector3::forward, Vector3::left},
        {{0, 180, 0}, Vector3::forward, Vector3::back},
        {{0, 90, 0}, Vector3::right, Vector3::back},
        // Pitch: positive puts the nose down.
        {{90, 0, 0}, Vector3::forward, Vector3::down},
        {{-90, 0, 0}, Vector3::forward, Vector3::up},
        {{90, 0, 0}, Vector3::up, Vector3::forward},
        {{45, 0, 0}, Vector3::forward, {0, -0.70710678f, 0.70710678f}},
        // Roll: positive turns right into up (counter-clockwise seen from behind).
        {{0, 0, 90}, Vector3::right, Vector3::up},
        {{0, 0, 90}, Vector3::up, Vector3::left},
        // Order: each of these gives another answer if the order were different.
        {{0, 90, 90}, Vector3::right, Vector3::up},       // Z before Y (Y first: back)
        {{90, 0, 90}, Vector3::right, Vector3::forward},  // Z before X (X first: up)
        {{90, 90, 0}, Vector3::up, Vector3::right},       // X before Y (Y first: forward)
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.v, c.expected)) << "Euler" << c.euler;

    // Read from the right: roll 60, then pitch 30, then yaw 45. Building it from single-axis turns
    // checks Euler's order without using Euler itself.
    const Quaternion composed = Quaternion::AngleAxis(45, Vector3::up) * Quaternion::AngleAxis(30, Vector3::right) *
                                Quaternion::AngleAxis(60, Vector3::forward);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(30, 45, 60), composed));
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3::up), Quaternion::Euler(0, 90, 0)));
    // A zero axis cannot be normalized, so the result is no rotation rather than NaN components.
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::zero), Quaternion::identity);
}

TEST(Quaternion, EulerAnglesRoundTripIn0To360) {
    struct Case { Vector3 in, out; };
    // Many angle triples describe one rotation, so out holds the form that eulerAngles settles on.
    // Negative angles gain 360, so -30 reads as 330. A pitch of 120 points forward down and
    // backwards, which is also what pitch 60 with yaw 180 does; the roll of 180 then puts up the
    // right way round.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},        {{30, 45, 60}, {30, 45, 60}},   {{-30, 200, 10}, {330, 200, 10}},
        {{10, -10, -1}, {10, 350, 359}}, {{0, 360, 0}, {0, 0, 0}},     {{89, 10, 20}, {89, 10, 20}},
        {{-89, 170, -170}, {271, 170, 190}}, {{90, 30, 0}, {90, 30, 0}}, {{-90, 30, 0}, {270, 30, 0}},
        {{120, 0, 0}, {60, 180, 180}},  // pitch past vertical comes back as the equivalent 0..90
        {{0, 0, -1}, {0, 0, 359}},      {{0, 0, 359.5f}, {0, 0, 359.5f}}, {{0, 0, 180}, {0, 0, 180}},  // rolls alone
    };
    for (const Case& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        SCOPED_TRACE(testing::Message() << "Euler" << c.in << ".eulerAngles() = " << e);
        EXPECT_TRUE(Near(e, c.out, 2e-3f));
        // Compares the rotations as well, because the numbers may rightly differ from the input,
        // as when 120, 0, 0 comes back as 60, 180, 180.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), Quaternion::Euler(c.in)));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            // The upper bound is strict. A tiny negative angle plus 360 can round to exactly 360
            // in a float, and that must not be returned.
            EXPECT_LT(e[i], 360.0f);
        }
    }
    // Scaled to unit length this is about (0, 0, 0.707, 0.707), a half angle of 45 and so a roll
    // of 90.
    EXPECT_TRUE(Near(Quaternion(0, 0, 2, 2).eulerAngles(), {0, 0, 90}, 2e-3f));  // not unit length
    // Gimbal lock: only the rotation is kept; roll is folded into yaw.
    const Quaternion locked = Quaternion::Euler(90, 30, 20);
    // At pitch 90 yaw and roll turn about the same line, so only their difference counts: yaw 30
    // with roll 20 is the same rotation as yaw 10 with roll 0.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(locked.eulerAngles()), locked));
    EXPECT_NEAR(locked.eulerAngles().z, 0.0f, 1e-3f);
}

// The same numbers as reading eulerAngles, replacing z and turning them back, for rolls alone
// (the shortcut) and for everything else.
TEST(Quaternion, WithEulerZIsEulerOfTheAnglesWithZReplaced) {
    // Besides pure rolls and general rotations, the list holds a quaternion that is not unit
    // length, an all-zero one, a negative zero and a gimbal-locked pitch, so the shortcut has to
    // agree on the awkward inputs too.
    const Quaternion rotations[] = {
        Quaternion::identity, Quaternion::Euler(0, 0, -0.7f), Quaternion::Euler(0, 0, 359.5f), {0, 0, 2, 2}, {0, 0, 0, 0},
        {-0.0f, 0, 0.1f, -0.99f}, Quaternion::Euler(30, 45, 60), Quaternion::Euler(90, 30, 20), Quaternion::Euler(-10, 200, 3)};
    for (const Quaternion& q : rotations)
        for (float z : {-1.0f, 0.0f, 0.4f, 250.0f}) {
            SCOPED_TRACE(testing::Message() << q << ".WithEulerZ(" << z << ")");
            Vector3 e = q.eulerAngles();
            e.z = z;
            const Quaternion expected = Quaternion::Euler(e), actual = q.WithEulerZ(z);
            // Compared component by component with no tolerance. A result of -q would be the same
            // rotation but still fail here.
            for (int i = 0; i < 4; ++i) EXPECT_EQ(actual[i], expected[i]) << i;
        }
}

TEST(Quaternion, LookRotationFacesForwardAndKeepsUpUp) {
    // The directions need not be unit length, but none is exactly vertical: there the up vector
    // would have y = 0 and the checks on up and roll below would not hold.
    const Vector3 directions[] = {Vector3::forward, Vector3::back, Vector3::right, Vector3::left,
                                  {1, 0, 1}, {1, 2, 3}, {-2, -1, 0.5f}, {0, 0.99f, 0.01f}, {0, -5, 1}};
    for (const Vector3& d : directions) {
        SCOPED_TRACE(testing::Message() << "LookRotation" << d);
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::forward, d.normalized(), 1e-4f));
        const Vector3 up = q * Vector3::up;
        EXPECT_GT(up.y, 0.0f);                                   // not upside down
        EXPECT_NEAR((q * Vector3::right).y, 0.0f, 1e-4f);        // no roll: right stays level
        EXPECT_NEAR(Vector3::Dot(up, d.normalized()), 0.0f, 1e-4f);
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation({0, -1, 1}), Quaternion::Euler(45, 0, 0)));
    // The second argument is the wanted up direction. Up has to end at right, and since a roll of
    // +90 takes up to left, this one is -90.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward, Vector3::right), Quaternion::Euler(0, 0, -90)));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::forward), Quaternion::identity);
    // A zero vector gives no direction to face, so the result is identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    // Looking straight up still looks up.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up));
}

TEST(Quaternion, FromToRotationTurnsFromOntoTo) {
    struct Case { Vector3 from, to; };
    // Lengths differ on purpose of the check: only direction may matter. For opposite vectors the
    // cross product is zero and gives no axis, so a perpendicular one has to be chosen.
    const Case cases[] = {{Vector3::forward, Vector3::right}, {{1, 2, 3}, {-3, 0, 1}}, {Vector3::up, {0, 0.5f, 3}},
                          {Vector3::forward, Vector3::forward}, {Vector3::forward, Vector3::back},
                          {Vector3::up, Vector3::down}, {{1, 1, 0}, {-2, -2, 0}}};
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized(), 1e-4f)) << c.from << " → " << c.to;
    }
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::forward, Vector3::right), Quaternion::Euler(0, 90, 0)));
    // Half a turn from forward to back is a yaw, not a flip upside down.
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::forward, Vector3::back) * Vector3::up, Vector3::up));
}

TEST(Quaternion, SlerpAndLerpClampTAndTakeTheShortestArc) {
    const Quaternion a = Quaternion::identity, b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
    // 1.5 times 40 degrees is 60: the unclamped version carries on past the end at the same rate.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, Quaternion::Euler(0, 40, 0), 1.5f), Quaternion::Euler(0, 60, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 2.0f), b));
    // An even blend of both ends halves the angle, so Lerp matches Slerp here; at a fraction such
    // as 0.25 the two would differ slightly.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));  // symmetric midpoint
    // 350° of yaw is -10°: the halfway point is -5°, not 175°.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, Quaternion::Euler(0, 350, 0), 0.5f), Quaternion::Euler(0, -5, 0)));
    // The same rotation as b with every sign flipped, so its dot product with a is about -0.707.
    // Unless one side is negated first, the blend takes the long way round.
    const Quaternion negated{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negated, 0.5f), Quaternion::Euler(0, 45, 0)));
    const Quaternion s = Quaternion::Slerp(a, Quaternion::Euler(10, 70, 30), 0.3f);
    // The dot product of a quaternion with itself is its squared length, so this checks that the
    // result is still unit length.
    EXPECT_NEAR(Quaternion::Dot(s, s), 1.0f, 1e-6f);
}

TEST(Quaternion, InverseAngleRotateTowardsAndProductOrder) {
    const Quaternion q = Quaternion::Euler(20, 130, -40), r = Quaternion::Euler(-70, 10, 5);
    const Vector3 v(1, -2, 3);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity));
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v, 1e-4f));
    EXPECT_TRUE(Near((q * r) * v, q * (r * v), 1e-4f));  // q * r: r first

    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90, 1e-3f);
    // A yaw of 270 is also a yaw of -90, and Angle reports the smaller turn.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 270, 0)), 90, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion{-q.x, -q.y, -q.z, -q.w}), 0, 1e-3f);
    // Must be exactly zero. If rounding left the dot product one float step below 1, a plain acos
    // would report about 0.04 degrees.
    EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);
    // The dot product here is less than two float steps below 1, too coarse for acos to recover
    // 0.05 degrees within this tolerance.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 0.05f, 0)), 0.05f, 1e-3f);

    const Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity, to, 30), Quaternion::Euler(0, 30, 0)));
    // The step of 200 exceeds the 90 degrees that remain, so the result stops at the target
    // instead of turning past it.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity, to, 200), to);
    // The dot product is the cosine of half the angle between the rotations, hence 45 for a turn
    // of 90.
    EXPECT_NEAR(Quaternion::Dot(Quaternion::identity, to), std::cos(45 * Mathf::Deg2Rad), 1e-6f);

    float angle;
    Vector3 axis;
    // The axis has length 5, so it comes back normalized as (0, 0.6, 0.8).
    Quaternion::AngleAxis(70, {0, 3, 4}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70, 1e-3f);
    EXPECT_TRUE(Near(axis, {0, 0.6f, 0.8f}));
    EXPECT_EQ(Quaternion(), Quaternion::identity);
    // Zero length cannot be scaled to one, so identity stands in for the result.
    EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::identity);
}

}  // namespace
}  // namespace Engine
