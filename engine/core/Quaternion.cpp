#include "engine/core/Quaternion.h"

#include <cstdio>
#include <ostream>

namespace Engine {
namespace {

Quaternion Scaled(const Quaternion& q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
Quaternion Sum(const Quaternion& a, const Quaternion& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

// The rotation whose columns (the images of +X, +Y, +Z) are the orthonormal right, up, forward.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

// An atan2 angle in degrees (-180..180) into 0..360 (never 360 itself, never -0). The range
// needs no fmod, which cost a fifth of eulerAngles.
float Wrap360(double degrees) {
    const double d = degrees < 0.0 ? degrees + 360.0 : degrees;
    float f = static_cast<float>(d);
    if (f >= 360.0f || f == 0.0f) f = 0.0f;
    return f;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity;
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    const float hx = x * Mathf::Deg2Rad * 0.5f, hy = y * Mathf::Deg2Rad * 0.5f, hz = z * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    const Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    const Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    // R = Ry * Rx * Rz has m12 = -sin(x), m02 / m22 = tan(y), m10 / m11 = tan(z) (m<row><column>).
    const double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (n == 0.0) return Vector3::zero;
    const double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz), m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz), m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy), m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double cosX = std::sqrt(m10 * m10 + m11 * m11);
    constexpr double toDegrees = 180.0 / 3.14159265358979323846;
    double ex, ey, ez;
    if (cosX > 5e-4) {
        ex = std::atan2(-m12, cosX);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {  // looking straight up or down: only y - z (or y + z) is defined, so z = 0
        ex = m12 < 0.0 ? 3.14159265358979323846 / 2.0 : -3.14159265358979323846 / 2.0;
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    return {Wrap360(ex * toDegrees), Wrap360(ey * toDegrees), Wrap360(ez * toDegrees)};
}

Quaternion Quaternion::WithEulerZ(float newZ) const {
    // For x = y = 0 eulerAngles() gives x and y of exactly 0 (or all 0 for a zero quaternion).
    if (x == 0.0f && y == 0.0f && std::isfinite(z) && std::isfinite(w)) return Euler(0.0f, 0.0f, newZ);
    const Vector3 e = eulerAngles();
    return Euler(e.x, e.y, newZ);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity;
    const Vector3 r = Vector3::Cross(up.normalized(), f);
    if (r.sqrMagnitude() < 1e-10f) return FromToRotation(Vector3::forward, f);
    const Vector3 right = r.normalized();
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
    const float d = Vector3::Dot(a, b);
    if (d < -0.999999f) {
        // Opposite: half a turn about an axis square to a, preferring a turn about up (a yaw)
        // so that forward → back does not turn the world upside down.
        Vector3 axis = Vector3::ProjectOnPlane(std::fabs(a.y) < 0.9f ? Vector3::up : Vector3::right, a).normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = normalized();
    angle = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    const float s = std::sqrt(Mathf::Max(0.0f, 1.0f - q.w * q.w));
    axis = s > 1e-6f ? Vector3{q.x / s, q.y / s, q.z / s} : Vector3::right;
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The relative rotation conj(a) * b has w = Dot(a, b); atan2 of its vector part's length and
    // |w| stays accurate for small angles, where acos(w) does not.
    const Quaternion rel = Inverse(a) * b;
    const float s = std::sqrt(rel.x * rel.x + rel.y * rel.y + rel.z * rel.z);
    return 2.0f * std::atan2(s, std::fabs(rel.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float n = Dot(q, q);
    const Quaternion conjugate{-q.x, -q.y, -q.z, q.w};
    return n > 0.0f && n != 1.0f ? Scaled(conjugate, 1.0f / n) : conjugate;
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float mag = std::sqrt(Dot(q, q));
    if (mag < 1e-20f) return identity;
    return Scaled(q, 1.0f / mag);
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float d = Dot(a, b);
    Quaternion to = b;
    if (d < 0.0f) {  // the shortest way round
        to = Scaled(b, -1.0f);
        d = -d;
    }
    if (d > 0.9995f) return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(to, t)));
    const float theta = std::acos(d);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Normalize(Sum(Scaled(a, wa), Scaled(to, wb)));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion to = Dot(a, b) < 0.0f ? Scaled(b, -1.0f) : b;
    return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(to, t)));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

std::string Quaternion::ToString() const {
    char text[256];
    std::snprintf(text, sizeof text, "(%.5f, %.5f, %.5f, %.5f)", x, y, z, w);
    return text;
}

std::ostream& operator<<(std::ostream& out, const Quaternion& q) {
    char text[256];
    std::snprintf(text, sizeof text, "(%.9g, %.9g, %.9g, %.9g)", q.x, q.y, q.z, q.w);
    return out << text;
}

}  // namespace Engine
