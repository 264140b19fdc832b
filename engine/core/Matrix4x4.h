#pragma once
// A 4x4 transform with Unity's Matrix4x4 API. Column vectors (p' = M * p, so A * B applies B
// first) and column-major storage: m[column * 4 + row], which is what OpenGL takes as is
// (glUniformMatrix4fv(location, 1, GL_FALSE, matrix.data())).
//
// View and clip space: the view space is left-handed like the world, the camera looking along +Z
// with +Y up. Perspective and Ortho map it to OpenGL clip space (NDC x, y, z in -1..1, near → -1,
// far → +1, w = view z for Perspective). So for a camera at pos with rotation rot:
//   view = Matrix4x4::TRS(pos, rot, Vector3::one).inverse()   (or LookAt(eye, target, up).inverse())
//   clip = projection * view * model * point
// Unlike Unity's default(Matrix4x4), a default-constructed Matrix4x4 is the identity.
// == compares the columns with Vector4's tolerance, as Unity does.
#include <cassert>
#include <iosfwd>
#include <string>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace Engine {

struct Matrix4x4 {
    // Column-major: m[column * 4 + row].
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2,
                        const Vector4& column3) {
        SetColumn(0, column0), SetColumn(1, column1), SetColumn(2, column2), SetColumn(3, column3);
    }

    static const Matrix4x4 identity, zero;

    // Element at row, column (Unity's matrix[row, column], m<row><column>).
    constexpr float& operator()(int row, int column) {
        assert(row >= 0 && row < 4 && column >= 0 && column < 4);
        return m[column * 4 + row];
    }
    constexpr float operator()(int row, int column) const {
        assert(row >= 0 && row < 4 && column >= 0 && column < 4);
        return m[column * 4 + row];
    }
    // Element by column-major index, like Unity's matrix[index].
    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 16);
        return m[index];
    }
    constexpr float operator[](int index) const {
        assert(index >= 0 && index < 16);
        return m[index];
    }
    const float* data() const { return m; }
    float* data() { return m; }

    constexpr Vector4 GetColumn(int i) const {
        assert(i >= 0 && i < 4);
        return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]};
    }
    constexpr void SetColumn(int i, const Vector4& c) {
        assert(i >= 0 && i < 4);
        m[i * 4] = c.x, m[i * 4 + 1] = c.y, m[i * 4 + 2] = c.z, m[i * 4 + 3] = c.w;
    }
    constexpr Vector4 GetRow(int i) const {
        assert(i >= 0 && i < 4);
        return {m[i], m[4 + i], m[8 + i], m[12 + i]};
    }
    constexpr void SetRow(int i, const Vector4& r) {
        assert(i >= 0 && i < 4);
        m[i] = r.x, m[4 + i] = r.y, m[8 + i] = r.z, m[12 + i] = r.w;
    }
    // The translation of a TRS matrix (column 3).
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // The rotation of a TRS matrix (from its Z and Y columns; scale and shear are ignored).
    Quaternion rotation() const;

    // Transforms a point, dividing by the resulting w (for projections).
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Transforms a point by an affine matrix (the bottom row is taken as 0, 0, 0, 1).
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Transforms a direction (no translation).
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z,
                m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    float determinant() const;
    // The inverse; zero when the matrix is singular.
    Matrix4x4 inverse() const;
    constexpr Matrix4x4 transpose() const {
        Matrix4x4 t;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) t.m[r * 4 + c] = m[c * 4 + r];
        return t;
    }

    // Translation * Rotation * Scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static constexpr Matrix4x4 Translate(const Vector3& v) {
        Matrix4x4 r;
        r.m[12] = v.x, r.m[13] = v.y, r.m[14] = v.z;
        return r;
    }
    static Matrix4x4 Rotate(const Quaternion& q);
    static constexpr Matrix4x4 Scale(const Vector3& v) {
        Matrix4x4 r;
        r.m[0] = v.x, r.m[5] = v.y, r.m[10] = v.z;
        return r;
    }
    // Perspective projection for the +Z-looking view space (see the top of this file):
    // fovY in degrees, aspect = width / height, 0 < zNear < zFar.
    static Matrix4x4 Perspective(float fovY, float aspect, float zNear, float zFar);
    // Orthographic projection of the view-space box left..right, bottom..top, zNear..zFar (+Z ahead).
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // As Unity: the transform that puts an object (a camera) at from, its +Z facing to, its +Y as
    // close to up as possible. This is the camera-to-world matrix; its inverse() is the view matrix.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up = Vector3::up);

    // Rows of numbers, like Unity's ToString; operator<< prints every digit.
    std::string ToString() const;
};

inline constexpr Matrix4x4 Matrix4x4::identity{};
inline constexpr Matrix4x4 Matrix4x4::zero{Vector4::zero, Vector4::zero, Vector4::zero, Vector4::zero};

constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r = Matrix4x4::zero;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[c * 4 + k];
            r.m[c * 4 + row] = sum;
        }
    return r;
}
constexpr Matrix4x4& operator*=(Matrix4x4& a, const Matrix4x4& b) { return a = a * b; }
constexpr Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}
constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    return a.GetColumn(0) == b.GetColumn(0) && a.GetColumn(1) == b.GetColumn(1) &&
           a.GetColumn(2) == b.GetColumn(2) && a.GetColumn(3) == b.GetColumn(3);
}

std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix);

}  // namespace Engine
