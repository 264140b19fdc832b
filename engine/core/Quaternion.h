#pragma once
// A rotation, with Unity's Quaternion API and conventions:
//  - left-handed world (+X right, +Y up, +Z forward); a positive angle about an axis turns
//    clockwise when looking from the axis' positive end towards the origin:
//    Euler(0, 90, 0) * forward == right, Euler(90, 0, 0) * forward == down (nose down),
//    Euler(0, 0, 90) * right == up;
//  - Euler angles in degrees, applied Z first, then X, then Y: Euler(x, y, z) == qY * qX * qZ;
//  - a * b rotates by b first, then by a; q * v rotates the vector v.
// Unlike Unity's default(Quaternion), a default-constructed Quaternion is the identity.
// == is Unity's: Dot(a, b) > 1 - 1e-6 (so q and -q, the same rotation, compare unequal; use Angle).
#include <cassert>
#include <cmath>
#include <iosfwd>
#include <string>

#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"

namespace Engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr float kEpsilon = 1e-6f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : i == 1 ? y : i == 2 ? z : w;
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : i == 1 ? y : i == 2 ? z : w;
    }
    constexpr void Set(float newX, float newY, float newZ, float newW) { x = newX, y = newY, z = newZ, w = newW; }

    // Rotation of angle degrees about axis (normalized here; a zero axis gives identity).
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // Z degrees about Z, then x about X, then y about Y (see the top of this file).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // The Euler angles (each 0..360) that Euler() turns back into this rotation. X (pitch) lies in
    // 0..90 or 270..360; at ±90 pitch (gimbal lock) the roll is folded into the yaw and z is 0.
    Vector3 eulerAngles() const;
    // Euler() of eulerAngles() with z replaced: the same pitch and yaw, another roll. A roll alone
    // (wheel camber, dashboard needles) keeps x and y exactly 0 and needs no atan2 at all.
    Quaternion WithEulerZ(float z) const;
    // The rotation whose forward (+Z) is along forward and whose up (+Y) is as close to up as it
    // can be. A zero forward gives identity; a forward parallel to up gives
    // FromToRotation(Vector3::forward, forward).
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
    // The smallest rotation that turns direction from onto direction to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // angle in degrees (0..360) and unit axis; identity gives 0 about (1, 0, 0).
    void ToAngleAxis(float& angle, Vector3& axis) const;

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees (0..180) of the rotation between a and b.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // The opposite rotation (the conjugate for a unit quaternion).
    static Quaternion Inverse(const Quaternion& q);
    // Unit length; identity when the length is (almost) zero.
    static Quaternion Normalize(const Quaternion& q);
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    // Spherical interpolation along the shortest arc; t clamped to 0..1.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalized linear interpolation along the shortest arc (faster, uneven speed); t clamped.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta degrees, never past it (negative turns away).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    // "(0.00000, 0.00000, 0.00000, 1.00000)", like Unity's ToString; operator<< prints every digit.
    std::string ToString() const;
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// a * b: rotate by b, then by a.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
constexpr Quaternion& operator*=(Quaternion& a, const Quaternion& b) { return a = a * b; }

// The vector v rotated by the (unit) quaternion q.
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Dot(a, b) > 1.0f - Quaternion::kEpsilon;
}

std::ostream& operator<<(std::ostream& out, const Quaternion& q);

namespace Mathf {
inline bool IsFinite(const Quaternion& q) { return IsFinite(q.x) && IsFinite(q.y) && IsFinite(q.z) && IsFinite(q.w); }
}  // namespace Mathf

}  // namespace Engine
