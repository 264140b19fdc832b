/*
 * Does four-float arithmetic on a plain value type; componentwise work is constexpr, while
 * functions that need a square root run as ordinary inline code. Lengths all come from
 * sqrMagnitude, and normalized, Distance and == build on it. Some operations exist both as an
 * in-place member and as a static or free form that returns a new value. Members that use the free
 * operators or the zero constant are declared in the struct and defined below those, where the
 * names they need are known.
 */
#pragma once
// A 4D vector (homogeneous points, matrix columns, shader parameters) with Unity's Vector4 API.
// == is approximate, as in Unity: the difference's sqrMagnitude is below 1e-10.
#include <cassert>
#include <cmath>
#include <iosfwd>
#include <string>

#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // Below this magnitude normalized() gives zero.
    static constexpr float kEpsilon = 1e-5f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_ = 0.0f, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
    // (v, w): a point is Vector4(p, 1), a direction Vector4(d, 0).
    constexpr explicit Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr explicit Vector4(const Vector2& v, float z_ = 0.0f, float w_ = 0.0f) : x(v.x), y(v.y), z(z_), w(w_) {}

    // Declared const here and defined as inline constexpr after the struct, because a constexpr
    // object needs a complete type and Vector4 is still incomplete at this point.
    static const Vector4 zero, one, positiveInfinity, negativeInfinity;

    constexpr Vector3 xyz() const { return {x, y, z}; }
    constexpr Vector2 xy() const { return {x, y}; }

    // i must be 0 to 3. With NDEBUG the assert is gone, and an index other than 0, 1 or 2 then
    // refers to w.
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : i == 1 ? y : i == 2 ? z : w;
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : i == 1 ? y : i == 2 ? z : w;
    }
    constexpr void Set(float newX, float newY, float newZ, float newW) { x = newX, y = newY, z = newZ, w = newW; }

    // (1, 2, 2, 4) gives 1 + 4 + 4 + 16 = 25, so magnitude() is 5. The squares overflow to
    // infinity once a component passes about 1.8e19, although its length would still fit in a
    // float.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit length, or zero when the magnitude is below kEpsilon.
    Vector4 normalized() const;
    void Normalize() { *this = normalized(); }
    constexpr void Scale(const Vector4& s) { x *= s.x, y *= s.y, z *= s.z, w *= s.w; }

    static Vector4 Normalize(const Vector4& v) { return v.normalized(); }
    static constexpr float SqrMagnitude(const Vector4& v) { return v.sqrMagnitude(); }
    static float Magnitude(const Vector4& v) { return v.magnitude(); }
    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b);
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    // t clamped to 0..1.
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // t outside 0..1 extrapolates: from 2 to 6 with t = 1.5 gives 2 + 4 * 1.5 = 8. At t = 1
    // rounding can leave the result slightly off b when the two differ greatly in size.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    // The part of a along b (zero when b is zero).
    static Vector4 Project(const Vector4& a, const Vector4& b);

    // "(1.00, 2.00, 3.00, 4.00)", like Unity's ToString; operator<< prints every digit.
    std::string ToString() const;

    constexpr Vector4& operator+=(const Vector4& o) { return x += o.x, y += o.y, z += o.z, w += o.w, *this; }
    constexpr Vector4& operator-=(const Vector4& o) { return x -= o.x, y -= o.y, z -= o.z, w -= o.w, *this; }
    // d is passed by value, so v *= v.x scales all four components by the old x, even though x
    // changes first.
    constexpr Vector4& operator*=(float d) { return x *= d, y *= d, z *= d, w *= d, *this; }
    constexpr Vector4& operator/=(float d) { return x /= d, y /= d, z /= d, w /= d, *this; }
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity,
                                                   Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity, Mathf::NegativeInfinity};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vector4 operator*(const Vector4& a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator*(float d, const Vector4& a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator/(const Vector4& a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
// A difference in one component must stay below about 1e-5. The relation is not transitive: with x
// of 0, 0.8e-5 and 1.6e-5 each neighbouring pair is equal but the ends are not, so it does not
// suit hashing or sorting. A NaN in the difference makes the result false, and infinity minus
// infinity is NaN.
constexpr bool operator==(const Vector4& a, const Vector4& b) { return (a - b).sqrMagnitude() < 1e-10f; }

std::ostream& operator<<(std::ostream& out, const Vector4& v);

inline Vector4 Vector4::normalized() const {
    const float mag = magnitude();
    // A NaN magnitude fails the comparison and gives zero too. (3, 0, 4, 0) has magnitude 5 and
    // becomes (0.6, 0, 0.8, 0).
    return mag > kEpsilon ? *this / mag : zero;
}
inline float Vector4::Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
// Dividing by Dot(b, b) means b need not be unit length: a = (2, 3, 0, 0) on b = (4, 0, 0, 0)
// gives 8 / 16 = 0.5, so the result is (2, 0, 0, 0).
inline Vector4 Vector4::Project(const Vector4& a, const Vector4& b) {
    const float sqrMag = Dot(b, b);
    if (sqrMag < Mathf::Epsilon) return zero;
    return b * (Dot(a, b) / sqrMag);
}

namespace Mathf {
// One NaN or infinite component is enough to make this false.
inline bool IsFinite(const Vector4& v) { return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z) && IsFinite(v.w); }
}  // namespace Mathf

}  // namespace Engine
