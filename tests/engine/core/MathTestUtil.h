/*
 * Gives the math tests comparisons that return an AssertionResult, so a failed EXPECT_TRUE prints
 * the values involved. The Near overloads pass their type and number of components to one shared
 * template. Rotations are compared by the angle between them instead of by component.
 */
#pragma once
// Tolerant comparisons for the math tests, with readable failure messages.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace Engine::Test {

// V needs operator[] and stream output. The tolerance is absolute and applies to each component
// separately.
template <class V, int N>
testing::AssertionResult ComponentsNear(const V& actual, const V& expected, float tolerance) {
    for (int i = 0; i < N; ++i) {
        // Written as a negated <= so that a NaN, for which every comparison is false, counts as a
        // mismatch; a plain > would let it pass.
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance)) {
            std::ostringstream out;
            out << actual << " is not within " << tolerance << " of " << expected;
            return testing::AssertionFailure() << out.str();
        }
    }
    return testing::AssertionSuccess();
}

inline testing::AssertionResult Near(const Vector2& a, const Vector2& e, float tol = 1e-5f) {
    return ComponentsNear<Vector2, 2>(a, e, tol);
}
inline testing::AssertionResult Near(const Vector3& a, const Vector3& e, float tol = 1e-5f) {
    return ComponentsNear<Vector3, 3>(a, e, tol);
}
inline testing::AssertionResult Near(const Vector4& a, const Vector4& e, float tol = 1e-5f) {
    return ComponentsNear<Vector4, 4>(a, e, tol);
}
// Alpha is compared too.
inline testing::AssertionResult Near(const Color& a, const Color& e, float tol = 1e-5f) {
    return ComponentsNear<Color, 4>(a, e, tol);
}

// The same rotation (q and -q count as the same), within maxDegrees.
inline testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& e, float maxDegrees = 1e-2f) {
    const float angle = Quaternion::Angle(a, e);
    // A NaN angle fails this test and is reported as a mismatch.
    if (angle <= maxDegrees) return testing::AssertionSuccess();
    std::ostringstream out;
    out << a << " (euler " << a.eulerAngles() << ") is " << angle << " degrees from " << e << " (euler "
        << e.eulerAngles() << ")";
    return testing::AssertionFailure() << out.str();
}

}  // namespace Engine::Test
