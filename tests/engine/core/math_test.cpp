// Mathf and the vector types: the Unity behaviours game formulas lean on.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "tests/engine/core/MathTestUtil.h"

namespace Engine {
namespace {

using Test::Near;

// Checks scalar helpers and vector operations against small hand-worked results, mostly as tables
// of inputs and expected outputs run through a loop. Scalar results use floating-point comparisons
// or explicit margins, while vectors often use their own tolerant equality, so a vector EXPECT_EQ
// is not a bit-for-bit check. SmoothDamp is the one stateful case: its velocity argument is
// updated by each call and must be passed back in on the next frame. The static_assert lines also
// require some functions to stay usable at compile time.
TEST(Mathf, LerpClampsTAndLerpUnclampedDoesNot) {
    struct Case { float a, b, t, lerp, unclamped; };
    const Case cases[] = {
        {0, 10, 0.5f, 5, 5}, {0, 10, 0, 0, 0}, {0, 10, 1, 10, 10},
        {0, 10, 2, 10, 20}, {0, 10, -1, 0, -10}, {10, 0, 0.25f, 7.5f, 7.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Lerp(" << c.a << ", " << c.b << ", " << c.t << ")");
        EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.lerp);
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(c.a, c.b, c.t), c.unclamped);
    }
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);  // clamped
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 10, 30), 0.0f);  // a == b
    static_assert(Mathf::Lerp(0.0f, 10.0f, 3.0f) == 10.0f);
}

TEST(Mathf, ClampMinMaxMixIntAndFloat) {
    EXPECT_FLOAT_EQ(Mathf::Clamp(1.5f, 0, 1), 1.0f);  // float value, int bounds: a float result
    EXPECT_FLOAT_EQ(Mathf::Clamp(0.25f, 0, 1), 0.25f);
    EXPECT_EQ(Mathf::Clamp(-3, 0, 10), 0);
    // Pins the return type: integer arguments must give an int, so integer code gets no hidden
    // trip through float.
    static_assert(std::is_same_v<decltype(Mathf::Clamp(5, 0, 10)), int>);
    EXPECT_FLOAT_EQ(Mathf::Min(2, 1.5f), 1.5f);
    EXPECT_EQ(Mathf::Max(2, 7), 7);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1.0f);
}

TEST(Mathf, AnglesTakeTheShortestWayRound) {
    struct Case { float current, target, delta; };
    // The difference is brought into the range above −180 up to and including 180. From 0 to 190
    // it is 190 − 360 = −170, while exactly half a turn stays +180. Whole turns drop out, so 720
    // to 10 is just 10.
    const Case deltas[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, 190, -170},
                           {720, 10, 10}, {-10, 10, 20}, {90, 90, 0}};
    for (const Case& c : deltas) EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta) << c.current << " → " << c.target;

    // The result is current + delta * t, here 350 + 20 * 0.5, and is not wrapped back below 360.
    // Callers that compare angles must allow for that.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);  // through 0, not back through 180
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.25f), 355.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 3.0f), 370.0f);  // t clamped to 1
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
    // The step of 50 is more than the 20 degrees left, so the target is returned as it was given:
    // 10, not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f);
}

TEST(Mathf, RoundHalfToEvenLikeDotNet) {
    struct Case { float f; int rounded; };
    // Ties go to the even neighbour, so 0.5 and 2.5 round down while 1.5 and 3.5 round up. The
    // last row is also a true tie, because a float can hold 1000000.5 exactly.
    const Case cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
                          {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {0.0f, 0}, {1e6f + 0.5f, 1000000}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.f), c.rounded) << c.f;
        EXPECT_EQ(Mathf::Round(c.f), static_cast<float>(c.rounded)) << c.f;
    }
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(1.2f), 2);
}

TEST(Mathf, SignRepeatPingPongMoveTowards) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);  // Unity: zero counts as positive
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10);
    // The result stays from 0 up to the length even for negative input, where the C remainder
    // would give −10.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10, 360), 350);
    // The value rises to 2 and falls back, repeating every 4: 3 is on the way down and gives 4 − 3
    // = 1, while 5 is on the way up again and also gives 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::PingPong(5, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);  // no overshoot
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    // The curve 3t² − 2t³ is 0.5 at t = 0.5, so the midpoint matches Lerp. The next line shows t
    // being clamped.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2), 10);
    // The second value is a single float step above 1, the kind of gap that rounding leaves
    // behind.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_TRUE(Mathf::IsFinite(1.0f));
    EXPECT_FALSE(Mathf::IsFinite(Mathf::Infinity));
    // One bad component is enough to make the whole vector not finite.
    EXPECT_FALSE(Mathf::IsFinite(Vector3(0, std::nanf(""), 0)));
    EXPECT_NEAR(Mathf::Deg2Rad * 180.0f, Mathf::PI, 1e-6f);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    // Both variables carry over between frames. Resetting velocity inside the loop would restart
    // the easing at every step.
    float position = 0, velocity = 0;
    const float dt = 1.0f / 60.0f;
    for (int frame = 0; frame < 120; ++frame) {  // 2 s with smoothTime 0.3 s
        position = Mathf::SmoothDamp(position, 10, velocity, 0.3f, Mathf::Infinity, dt);
        // Checked on every frame, because an overshoot that later settles would not show in the
        // final position. ASSERT stops at the first bad frame.
        ASSERT_LE(position, 10.0f) << "frame " << frame;
    }
    EXPECT_NEAR(position, 10.0f, 0.01f);
    EXPECT_NEAR(velocity, 0.0f, 0.1f);

    // maxSpeed caps the speed: 1 s at 2 units/s covers about 2 units of the 100.
    position = 0, velocity = 0;
    for (int frame = 0; frame < 60; ++frame) position = Mathf::SmoothDamp(position, 100, velocity, 0.3f, 2.0f, dt);
    EXPECT_NEAR(position, 2.0f, 0.5f);

    // No time, no movement (and no NaN velocity).
    velocity = 0;
    // With a time step of zero, working out velocity as distance over time would be 0 / 0, so this
    // case needs its own handling.
    EXPECT_EQ(Mathf::SmoothDamp(5, 5, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);

    Vector3 p = Vector3::zero, v = Vector3::zero;
    // The vector form keeps one velocity vector in the same way and must settle on all three axes.
    for (int frame = 0; frame < 120; ++frame) p = Vector3::SmoothDamp(p, {3, 0, 4}, v, 0.3f, Mathf::Infinity, dt);
    EXPECT_TRUE(Near(p, {3, 0, 4}, 0.01f));
}

TEST(Vector3, NormalizedZeroAndTinyStayZero) {
    EXPECT_EQ(Vector3::zero.normalized(), Vector3::zero);
    // Vectors this short become zero instead of being divided by a tiny length, which would
    // magnify rounding noise into a direction.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero);  // below 1e-5
    EXPECT_TRUE(Near(Vector3(3, 4, 0).normalized(), {0.6f, 0.8f, 0}));
    Vector3 v(0, 0, 5);
    // Normalize changes the vector itself, while normalized() returns a new one.
    v.Normalize();
    EXPECT_EQ(v, Vector3::forward);
    // 4 + 9 + 36 = 49, whose root is 7.
    EXPECT_FLOAT_EQ(Vector3(2, 3, 6).magnitude(), 7.0f);
    EXPECT_FLOAT_EQ(Vector3(2, 3, 6).sqrMagnitude(), 49.0f);
    EXPECT_EQ(Vector2(1e-6f, 0).normalized(), Vector2::zero);
    EXPECT_EQ(Vector4(0, 0, 0, 2).normalized(), Vector4(0, 0, 0, 1));
}

// Vectors count as equal when the squared length of their difference is below 1e-10, a distance of
// about 1e-5. A gap of 1e-4 gives 1e-8 and is unequal. Such equality is not transitive, so it does
// not suit hash keys.
TEST(Vector3, EqualityHasUnityTolerance) {
    EXPECT_TRUE(Vector3(1, 0, 0) == Vector3(1 + 1e-6f, 0, 0));  // sqrMagnitude 1e-12 < 1e-10
    EXPECT_FALSE(Vector3(1, 0, 0) == Vector3(1 + 1e-4f, 0, 0));
    EXPECT_TRUE(Vector3(1, 0, 0) != Vector3(1 + 1e-4f, 0, 0));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1, 2 + 1e-6f));
}

TEST(Vector3, CrossIsLeftHandedLikeUnity) {
    struct Case { Vector3 a, b, cross; };
    // Swapping the operands flips the sign, as the first two rows show, and parallel vectors give
    // zero.
    const Case cases[] = {
        {Vector3::right, Vector3::up, Vector3::forward},
        {Vector3::up, Vector3::right, Vector3::back},
        {Vector3::up, Vector3::forward, Vector3::right},
        {Vector3::forward, Vector3::right, Vector3::up},
        {Vector3::right, Vector3::right, Vector3::zero},
    };
    for (const Case& c : cases) EXPECT_EQ(Vector3::Cross(c.a, c.b), c.cross) << c.a << " x " << c.b;
    static_assert(Vector3::Dot(Vector3::right, Vector3::up) == 0.0f);
}

TEST(Vector3, AngleIsUnsignedSignedAngleFollowsTheAxis) {
    struct Case { Vector3 from, to; float angle, signedAboutUp; };
    // The sign comes from the side of the axis on which the turn lies. Exactly opposite vectors
    // have no side and report +180. Length does not matter, and a zero vector gives 0 instead of
    // NaN.
    const Case cases[] = {
        {Vector3::forward, Vector3::right, 90, 90},    // turning right about up is positive
        {Vector3::right, Vector3::forward, 90, -90},
        {Vector3::right, Vector3::left, 180, 180},
        {Vector3::forward, {1, 0, 1}, 45, 45},
        {Vector3::forward, {-1, 0, 1}, 45, -45},
        {Vector3::forward, Vector3::forward * 3, 0, 0},
        {Vector3::zero, Vector3::forward, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " → " << c.to);
        // The margin is wider than for plain arithmetic because a small error in the cosine
        // becomes a larger one in the angle near 0 and 180 degrees.
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::up), c.signedAboutUp, 1e-3f);
    }
    EXPECT_NEAR(Vector2::Angle(Vector2::right, Vector2::down), 90, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90, 1e-3f);  // counter-clockwise
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::down), -90, 1e-3f);
}

TEST(Vector3, LerpMoveTowardsAndFriends) {
    const Vector3 a(0, 0, 0), b(10, 0, 0);
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(5, 0, 0));
    EXPECT_EQ(Vector3::Lerp(a, b, 2), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2), Vector3(20, 0, 0));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 2}, 5), Vector2(2, 2));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 3), Vector3(3, 0, 0));
    // A step longer than the distance left ends on the target, so repeated calls settle there
    // instead of swinging around it.
    EXPECT_EQ(Vector3::MoveTowards(a, b, 30), b);
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5);
    // The direction need not have unit length: the dot product 8 is divided by the squared length
    // 4, and 2 * (0, 2, 0) gives 4. A zero direction would divide by zero, so the next line
    // expects a zero vector.
    EXPECT_EQ(Vector3::Project({3, 4, 5}, {0, 2, 0}), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::zero), Vector3::zero);
    EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::up), Vector3(3, 0, 5));
    // v − 2 * dot(v, n) * n, with a dot product of −1, turns y from −1 to 1 and leaves x alone.
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up), Vector3(1, 1, 0));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
    // Only vectors longer than the limit are shortened; the next line shows a shorter one left as
    // it is.
    EXPECT_EQ(Vector3::ClampMagnitude({0, 0, 10}, 2), Vector3(0, 0, 2));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 0, 1}, 2), Vector3(0, 0, 1));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {4, 2, 6}), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {4, 2, 6}), Vector3(4, 5, 6));
    EXPECT_EQ(-Vector3(1, 2, 3) * 2 + Vector3(2, 4, 6) / 2, Vector3(-1, -2, -3));
    EXPECT_EQ(Vector2(2, 3) * Vector2(4, 5), Vector2(8, 15));  // Vector2 is component-wise, like Unity
}

TEST(Vector3, IndexConstantsAndConversions) {
    Vector3 v(1, 2, 3);
    // Indexing gives a reference to the component itself, so writing v[2] changes v.z.
    v[2] = 7;
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v.z, 7);
    EXPECT_EQ(Vector3::up, Vector3(0, 1, 0));
    EXPECT_EQ(Vector3::back, -Vector3::forward);
    EXPECT_EQ(Vector3::left, -Vector3::right);
    EXPECT_EQ(Vector3::down, -Vector3::up);
    EXPECT_EQ(Vector3::one, Vector3(1, 1, 1));
    // This conversion drops z, whereas xz() below drops y. Mixing them up compiles without
    // complaint, so pick by the plane that is meant.
    EXPECT_EQ(ToVector2(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(ToVector3(Vector2(1, 2), 5), Vector3(1, 2, 5));
    EXPECT_EQ(Vector3(1, 2, 3).xz(), Vector2(1, 3));
    // The second component of the pair goes to z, and the height is given separately as y.
    EXPECT_EQ(Vector3::FromXZ({1, 3}, 2), Vector3(1, 2, 3));
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1).xyz(), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3(1, 2, 3).ToString(), "(1.00, 2.00, 3.00)");
    // Holds the types to bare floats with no padding or virtual table, so adding a member or a
    // virtual function fails to compile here.
    static_assert(sizeof(Vector3) == 3 * sizeof(float) && sizeof(Vector4) == 4 * sizeof(float));
}

}  // namespace
}  // namespace Engine
