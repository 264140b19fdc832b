/*
 * Inverts 4x4 transforms, builds them from rotations, positions, scales and camera settings, and
 * prints them. Rotate supplies the 3x3 part that TRS scales and positions, and LookAt is TRS with
 * a look rotation and unit scale. inverse() and determinant() share one path: an exact test of the
 * bottom row picks the short affine expansion or the general one, and both hand back undivided
 * cofactors with their determinant.
 */
#include "engine/core/Matrix4x4.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace Engine {

// Column 2 is where the matrix sends +Z and column 1 where it sends +Y. Column 0 is not read, so a
// mirrored X axis leaves no trace in the result.
Quaternion Matrix4x4::rotation() const {
    return Quaternion::LookRotation(GetColumn(2).xyz(), GetColumn(1).xyz());
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    return MultiplyPoint3x4(p) / w;
}

namespace {

// Cofactors of the first column pass and the determinant, in double (MESA's gluInvertMatrix).
struct Inversion {
    double inv[16];
    double det;
};

Inversion Invert(const float* f) {
    double a[16];
    for (int i = 0; i < 16; ++i) a[i] = f[i];
    Inversion r{};
    double* inv = r.inv;
    // The entry at row r, column c is the signed 3x3 minor of a without row c and column r. inv[4]
    // (row 0, column 1), for example, uses nothing from row 1 or column 0.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Row 0 of the cofactor matrix times column 0 of the input, which reuses four finished
    // cofactors instead of expanding again.
    r.det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    return r;
}

// Bottom row 0, 0, 0, 1: every TRS matrix and every product of them (transform trees).
bool IsAffine(const float* f) { return f[3] == 0.0f && f[7] == 0.0f && f[11] == 0.0f && f[15] == 1.0f; }

// The inverse of an affine matrix: the 3x3 block's cofactors (the same terms, in the same order,
// that Invert is left with once the bottom row is 0, 0, 0, 1) and the translation taken back
// through them. A third of the work of the general case.
Inversion InvertAffine(const float* f) {
    double a[16];
    for (int i = 0; i < 16; ++i) a[i] = f[i];
    // The zero fill matters: slots 3, 7 and 11 are not written below and must stay 0 for the
    // result to be affine.
    Inversion r{};
    double* inv = r.inv;
    inv[0] = a[5] * a[10] - a[9] * a[6];
    inv[4] = -a[4] * a[10] + a[8] * a[6];
    inv[8] = a[4] * a[9] - a[8] * a[5];
    inv[1] = -a[1] * a[10] + a[9] * a[2];
    inv[5] = a[0] * a[10] - a[8] * a[2];
    inv[9] = -a[0] * a[9] + a[8] * a[1];
    inv[2] = a[1] * a[6] - a[5] * a[2];
    inv[6] = -a[0] * a[6] + a[4] * a[2];
    inv[10] = a[0] * a[5] - a[4] * a[1];
    r.det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8];
    // Minus the cofactor block times the old translation. For a pure move by 5 along X the block
    // is the identity, so inv[12] becomes -5.
    for (int row = 0; row < 3; ++row)
        inv[12 + row] = -(inv[row] * a[12] + inv[4 + row] * a[13] + inv[8 + row] * a[14]);
    // The caller multiplies everything by 1 / det, which turns this element into 1.
    inv[15] = r.det;
    return r;
}

}  // namespace

float Matrix4x4::determinant() const { return static_cast<float>((IsAffine(m) ? InvertAffine(m) : Invert(m)).det); }

Matrix4x4 Matrix4x4::inverse() const {
    const Inversion r = IsAffine(m) ? InvertAffine(m) : Invert(m);
    // Written as !(x > 0) so that a NaN determinant is caught too. The test is on the double: a
    // uniform scale of 1e-16 has determinant 1e-48, which would be 0 as a float but still inverts
    // here.
    if (!(std::fabs(r.det) > 0.0) || !std::isfinite(r.det)) return zero;
    Matrix4x4 out;
    const double invDet = 1.0 / r.det;
    for (int i = 0; i < 16; ++i) out.m[i] = static_cast<float>(r.inv[i] * invDet);
    return out;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    // Expects a unit quaternion, as nothing here normalises it. A 90 degree turn about Y has y = w
    // = 0.7071, so yy and wy are 1. Column 2 becomes (1, 0, 0): +Z turns to +X.
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 r;
    r.m[0] = 1.0f - (yy + zz), r.m[1] = xy + wz, r.m[2] = xz - wy;
    r.m[4] = xy - wz, r.m[5] = 1.0f - (xx + zz), r.m[6] = yz + wx;
    r.m[8] = xz + wy, r.m[9] = yz - wx, r.m[10] = 1.0f - (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 r = Rotate(rotation);
    for (int row = 0; row < 3; ++row) {
        // Scaling whole columns gives rotation * scale, so the factors act along the object's own
        // axes. Scaling rows would apply them after the rotation and shear a turned object.
        r.m[row] *= scale.x;
        r.m[4 + row] *= scale.y;
        r.m[8 + row] *= scale.z;
    }
    r.m[12] = position.x, r.m[13] = position.y, r.m[14] = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float zNear, float zFar) {
    assert(zNear > 0.0f && zFar > zNear && aspect > 0.0f);
    const float f = 1.0f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
    // Starts from zero rather than the identity because m[15] has to be 0 for clip w to be view z
    // alone.
    Matrix4x4 r = zero;
    r.m[0] = f / aspect;
    r.m[5] = f;
    r.m[10] = (zFar + zNear) / (zFar - zNear);
    r.m[11] = 1.0f;  // clip w = view z: in front of the camera is +Z
    // With zNear 1 and zFar 3, m[10] is 2 and m[14] is -3. After the divide by z, depth 1 gives
    // -1, depth 2 gives 0.5 and depth 3 gives 1.
    r.m[14] = -2.0f * zFar * zNear / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    r.m[0] = 2.0f / (right - left);
    r.m[5] = 2.0f / (top - bottom);
    r.m[10] = 2.0f / (zFar - zNear);  // +Z ahead: near → -1, far → +1
    // Moves the centre of the box to 0. For left 0 and right 800 this is -1, so x = 0 maps to -1
    // and x = 800 to 1.
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

std::string Matrix4x4::ToString() const {
    std::string text;
    char row[256];
    for (int i = 0; i < 4; ++i) {
        // Steps through m by 4 to print a row. The largest float takes 46 characters with its sign
        // at %.5f, so four of them fit in the buffer.
        std::snprintf(row, sizeof row, "%.5f\t%.5f\t%.5f\t%.5f\n", m[i], m[4 + i], m[8 + i], m[12 + i]);
        text += row;
    }
    return text;
}

std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix) {
    char row[256];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(row, sizeof row, "%s(%.9g, %.9g, %.9g, %.9g)", i ? ", " : "[", matrix.m[i], matrix.m[4 + i],
                      matrix.m[8 + i], matrix.m[12 + i]);
        out << row;
    }
    return out << "]";
}

}  // namespace Engine
