// Matrix4x4: agreement with Quaternion, inverse, and the +Z-looking OpenGL projection.
#include <gtest/gtest.h>

#include "engine/core/Matrix4x4.h"
#include "tests/engine/core/MathTestUtil.h"

namespace Engine {
namespace {

using Test::Near;
using Test::SameRotation;

// Builds matrices from known positions, angles and scales and compares them with quaternion
// arithmetic, with their own inverses and with results worked out by hand. The first two tests
// loop over the same transforms and turn the euler angles into a Quaternion before calling TRS, so
// a convention that differs between the two classes shows up as a mismatch. The later tests pin
// absolute facts instead: memory order, clip-space ranges, and a camera matrix whose inverse is
// the view. Vectors are columns throughout, so the rightmost matrix of a product acts first.
struct Trs { Vector3 position, euler, scale; };
// No scale component is zero, because the inverse test also runs over this table and needs every
// entry to be invertible. The -1 in the last entry mirrors y, which no rotation can do.
const Trs kTransforms[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-4, 0.5f, 10}, {30, -45, 60}, {2, 3, 0.5f}},
    {{0, 0, -7}, {90, 0, 0}, {1, -1, 1}},
};
// The origin shows the translation alone, each unit axis adds one column of the matrix, and the
// last point mixes all of them.
const Vector3 kPoints[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, -2, 3.5f}};

TEST(Matrix4x4, TrsAgreesWithQuaternionRotation) {
    for (const Trs& t : kTransforms) {
        const Quaternion q = Quaternion::Euler(t.euler);
        const Matrix4x4 m = Matrix4x4::TRS(t.position, q, t.scale);
        // Scale acts first, then the rotation, then the translation. Another order would scale the
        // offset too, or stretch along axes that are already turned.
        EXPECT_EQ(m, Matrix4x4::Translate(t.position) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(t.scale));
        for (const Vector3& p : kPoints) {
            SCOPED_TRACE(testing::Message() << "TRS" << t.position << t.euler << t.scale << " on " << p);
            const Vector3 expected = t.position + q * Vector3::Scale(t.scale, p);
            EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected, 1e-4f));
            EXPECT_TRUE(Near(m.MultiplyPoint(p), expected, 1e-4f));
            // A direction has no position, so the expected value is p scaled and rotated without
            // t.position.
            EXPECT_TRUE(Near(m.MultiplyVector(p), q * Vector3::Scale(t.scale, p), 1e-4f));
            EXPECT_TRUE(Near((m * Vector4(p, 1)).xyz(), expected, 1e-4f));
        }
        EXPECT_TRUE(Near(m.GetPosition(), t.position));
    }
    // The rotation comes back out of an unscaled TRS.
    const Quaternion q = Quaternion::Euler(30, -45, 60);
    EXPECT_TRUE(SameRotation(Matrix4x4::TRS({1, 2, 3}, q, Vector3::one).rotation(), q));
}

TEST(Matrix4x4, InverseUndoesTheTransform) {
    for (const Trs& t : kTransforms) {
        const Matrix4x4 m = Matrix4x4::TRS(t.position, Quaternion::Euler(t.euler), t.scale);
        const Matrix4x4 inv = m.inverse();
        for (int i = 0; i < 16; ++i) EXPECT_NEAR((m * inv)[i], Matrix4x4::identity[i], 1e-5f) << i;
        for (const Vector3& p : kPoints) EXPECT_TRUE(Near(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-4f));
    }
    Matrix4x4 projective = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), Vector3::one);
    // This row makes w depend on x and z: the point (1, 0, 0) gets w = 1.1. An inverse that
    // assumes a bottom row of 0, 0, 0, 1 fails on it.
    projective.SetRow(3, {0.1f, 0, 0.2f, 1});
    struct Case { const char* name; Matrix4x4 matrix; };
    const Case others[] = {
        {"perspective", Matrix4x4::Perspective(60, 1.5f, 0.1f, 100)},
        {"projective bottom row", projective},
        // A turned child under a parent scaled unevenly: affine, but sheared.
        {"sheared", Matrix4x4::TRS({5, -1, 2}, Quaternion::Euler(0, 0, 30), {1, 4, 0.5f}) *
                        Matrix4x4::TRS({1, 1, 1}, Quaternion::Euler(0, 45, 0), {2, 1, 1})},
        {"far from the origin", Matrix4x4::TRS({900, -40, 1200}, Quaternion::Euler(3, 170, -2), Vector3::one)},
    };
    for (const Case& c : others) {
        const Matrix4x4 back = c.matrix * c.matrix.inverse();
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(back[i], Matrix4x4::identity[i], 1e-4f) << c.name << " " << i;
    }
    // The determinant is 1 * 0 * 1 = 0, so no inverse exists and the zero matrix is returned in
    // its place.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero);  // singular
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f);
}

TEST(Matrix4x4, StorageIsColumnMajorForOpenGL) {
    const Matrix4x4 m = Matrix4x4::TRS({5, 6, 7}, Quaternion::identity, {2, 3, 4});
    // Element (row, column) sits at d[row + 4 * column]: (0, 3) is d[12], and the y scale at (1,
    // 1) is d[5].
    const float* d = m.data();
    EXPECT_EQ(d[12], 5);  // the translation is the last column, contiguous
    EXPECT_EQ(d[13], 6);
    EXPECT_EQ(d[14], 7);
    EXPECT_EQ(d[5], 3);
    EXPECT_EQ(m(0, 3), 5);  // (row, column)
    EXPECT_EQ(m.GetColumn(3), Vector4(5, 6, 7, 1));
    EXPECT_EQ(m.GetRow(0), Vector4(2, 0, 0, 5));
    EXPECT_EQ(m.transpose().GetRow(3), Vector4(5, 6, 7, 1));
    Matrix4x4 s;
    s.SetColumn(1, {1, 2, 3, 4});
    // Swapped indices would read (1, 2), which is still 0 from the default identity.
    EXPECT_EQ(s(2, 1), 3);
    EXPECT_EQ(Matrix4x4(), Matrix4x4::identity);
}

TEST(Matrix4x4, PerspectiveLooksDownPlusZIntoOpenGLClipSpace) {
    const float nearZ = 0.3f, farZ = 1000.0f;
    const Matrix4x4 p = Matrix4x4::Perspective(60, 16.0f / 9.0f, nearZ, farZ);
    // Works on clip coordinates before the divide by w, where the visible volume is -w to w on
    // each axis. For {100, 0, 10}, x comes out at about 9.7 times w, so the point is outside.
    const auto inside = [&](const Vector3& viewPoint) {
        const Vector4 c = p * Vector4(viewPoint, 1);
        return c.w > 0 && std::fabs(c.x) <= c.w && std::fabs(c.y) <= c.w && std::fabs(c.z) <= c.w;
    };
    struct Case { Vector3 point; bool visible; };
    const Case cases[] = {
        {{0, 0, 10}, true},   {{1, 1, 5}, true},    {{0, 0, 999}, true},
        {{0, 0, -10}, false}, {{1, 1, -5}, false},  // behind the camera
        {{0, 0, 0.1f}, false},                      // nearer than near
        {{0, 0, 2000}, false},                      // beyond far
        {{100, 0, 10}, false}, {{0, -100, 10}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(inside(c.point), c.visible) << c.point;

    // MultiplyPoint divides by w, so depth can be read directly: -1 at the near plane and +1 at
    // the far plane, not 0 to 1.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, nearZ}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, farZ}).z, 1.0f, 1e-3f);
    // The 60 degrees are the full vertical angle. Half of it gives a height of 10 * tan(30°),
    // about 5.77, at distance 10, and that must land on y = 1 whatever the aspect ratio.
    EXPECT_NEAR(p.MultiplyPoint({0, 10 * std::tan(30 * Mathf::Deg2Rad), 10}).y, 1.0f, 1e-5f);  // top edge
    EXPECT_GT(p.MultiplyPoint({1, 0, 10}).x, 0.0f);  // right is right on screen
    EXPECT_GT(p.MultiplyPoint({0, 1, 10}).y, 0.0f);  // up is up

    // The arguments are left, right, bottom, top, near, far. The two opposite corners of that box
    // must map to the opposite corners of the clip cube.
    const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.5f, 10);
    EXPECT_TRUE(Near(o.MultiplyPoint({-2, -1, 0.5f}), {-1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({2, 1, 10}), {1, 1, 1}));
}

TEST(Matrix4x4, LookAtIsTheCameraTransformAndItsInverseTheView) {
    struct Case { Vector3 eye, target; };
    const Case cases[] = {{{0, 0, -10}, {0, 0, 0}}, {{10, 0, 0}, {0, 0, 0}}, {{3, 8, -2}, {-1, 0, 4}}};
    for (const Case& c : cases) {
        const Matrix4x4 camera = Matrix4x4::LookAt(c.eye, c.target);
        // The camera matrix takes camera space to world space, so its inverse brings world points
        // in front of the camera. With the eye at (0, 0, -10) and the target at the origin, the
        // target becomes (0, 0, 10).
        const Matrix4x4 view = camera.inverse();
        const float distance = Vector3::Distance(c.eye, c.target);
        EXPECT_TRUE(Near(view.MultiplyPoint3x4(c.target), {0, 0, distance}, 1e-4f)) << c.eye;  // straight ahead
        EXPECT_TRUE(Near(camera.GetPosition(), c.eye));
        // Holds because no case looks straight up or down; there the camera's up would be level
        // and its y zero.
        EXPECT_GT(camera.MultiplyVector(Vector3::up).y, 0.0f);
        // Through the projection, the target is in the middle of the screen.
        const Vector3 ndc = Matrix4x4::Perspective(60, 1, 0.1f, 100).MultiplyPoint(view.MultiplyPoint3x4(c.target));
        EXPECT_TRUE(Near(ndc.xy(), Vector2::zero, 1e-4f));
    }
}

}  // namespace
}  // namespace Engine
