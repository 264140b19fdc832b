/*
 * Stores two floats and builds lengths, angles and comparisons on sqrMagnitude, Dot and
 * component-wise arithmetic. Simple operations are constexpr, while normalized, Distance and
 * ClampMagnitude are defined after the class because they use the free operators declared there.
 * Stepping, angles, smoothing and text live in the source file. The static functions return their
 * result and leave their arguments alone, except that SmoothDamp updates currentVelocity; Set,
 * Normalize(), the one-argument Scale and the compound operators change the object itself.
 */
#pragma once
// A 2D vector (screen positions, UV, the ground plane of a 3D point via Vector3::xz) with Unity's
// Vector2 API. == is approximate, as in Unity: the difference's sqrMagnitude is below 1e-10.
#include <cassert>
#include <cmath>
#include <iosfwd>
#include <string>

#include "engine/core/Mathf.h"

namespace Engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Below this magnitude normalized() gives zero.
    static constexpr float kEpsilon = 1e-5f;
    // Angle compares the product of the two lengths with this and returns 0 below it, before
    // dividing by that product.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    // Only declared here, because Vector2 is still incomplete inside its own body; the constexpr
    // definitions follow the class.
    static const Vector2 zero, one, up, down, left, right, positiveInfinity, negativeInfinity;

    // i must be 0 for x or 1 for y; the assert checks this unless NDEBUG is defined.
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }
    constexpr void Set(float newX, float newY) { x = newX, y = newY; }

    // Comparing squared lengths avoids a square root, which is how ClampMagnitude and operator==
    // use it.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit length, or zero when the magnitude is below kEpsilon.
    Vector2 normalized() const;
    void Normalize() { *this = normalized(); }
    constexpr void Scale(const Vector2& s) { x *= s.x, y *= s.y; }

    static Vector2 Normalize(const Vector2& v) { return v.normalized(); }
    static constexpr float SqrMagnitude(const Vector2& v) { return v.sqrMagnitude(); }
    static float Magnitude(const Vector2& v) { return v.magnitude(); }
    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b);
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // t clamped to 0..1.
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // A t outside 0..1 extrapolates: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    // Unsigned angle in degrees, 0..180 (0 when either vector is zero).
    static float Angle(const Vector2& from, const Vector2& to);
    // Angle in degrees, -180..180, positive counter-clockwise (from x towards y).
    static float SignedAngle(const Vector2& from, const Vector2& to);
    // The normal must have unit length, since nothing here divides by its length. Direction (1,
    // -1) against normal (0, 1) has a dot product of -1, so f is 2 and the result is (1, 1).
    static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        const float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y};
    }
    // Rotated 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    // Mathf::SmoothDamp per component pair (the velocity is the caller's state).
    static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);

    // "(1.00, 2.00)", like Unity's ToString; operator<< prints every digit.
    std::string ToString() const;

    // The comma expression updates both components and then yields *this, so calls can be chained.
    constexpr Vector2& operator+=(const Vector2& o) { return x += o.x, y += o.y, *this; }
    constexpr Vector2& operator-=(const Vector2& o) { return x -= o.x, y -= o.y, *this; }
    constexpr Vector2& operator*=(float d) { return x *= d, y *= d, *this; }
    constexpr Vector2& operator/=(float d) { return x /= d, y /= d, *this; }
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
// Component-wise, as Unity's Vector2 (Vector3 has only Scale).
constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
// Division has no zero check: a zero divisor gives infinity or NaN in that component under IEEE
// rules.
constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
// Tolerant equality is not transitive: (0, 0) equals (0.000008, 0), which equals (0.000016, 0),
// but the first and last differ. That makes it unsuitable for hashing or as a key comparison.
constexpr bool operator==(const Vector2& a, const Vector2& b) { return (a - b).sqrMagnitude() < 1e-10f; }

std::ostream& operator<<(std::ostream& out, const Vector2& v);

inline Vector2 Vector2::normalized() const {
    const float mag = magnitude();
    // The length test also keeps the division away from zero, and a NaN length fails it, so such a
    // vector becomes zero.
    return mag > kEpsilon ? *this / mag : zero;
}
inline float Vector2::Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
// The square root is taken only when v is too long: (6, 8) with maxLength 5 has squared length 100
// against 25, so it is scaled to (3, 4).
inline Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    return v.sqrMagnitude() > maxLength * maxLength ? v.normalized() * maxLength : v;
}

namespace Mathf {
// Adds a vector overload beside the scalar IsFinite, which both components must pass.
inline bool IsFinite(const Vector2& v) { return IsFinite(v.x) && IsFinite(v.y); }
}  // namespace Mathf

}  // namespace Engine
