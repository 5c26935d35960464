/*
 * Computes vector products, 4 x 4 transforms and conversions between Euler angles and matrices,
 * without keeping any state. EulerMatrix builds its three turns with RotationAxis, and EulerOf
 * takes such a product apart again, so the factor order and the element signs in the two must
 * change together.
 */
#include "view3d/control/VelkMath.h"

#include <cmath>
#include <numbers>

namespace VelkMath {

float Length(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec3 Subtract(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Normalize(const Vec3& v) {
    float l = Length(v);
    if (l == 0) return {};
    return {v.x / l, v.y / l, v.z / l};
}

// With w = 1 the last row of m acts as a shift. Pass a Vec4 with w = 0 to turn a direction without
// moving it.
Vec4 Transform(const Vec3& v, const Mat4& m) { return Transform(Vec4{v.x, v.y, v.z, 1}, m); }
Vec4 Transform(const Vec4& v, const Mat4& m) {
    const float in[4] = {v.x, v.y, v.z, v.w};
    float out[4];
    for (int c = 0; c < 4; ++c) {
        out[c] = 0;
        for (int r = 0; r < 4; ++r) out[c] += in[r] * m.m[r][c];
    }
    return {out[0], out[1], out[2], out[3]};
}

Mat4 Identity() {
    Mat4 m;
    for (int i = 0; i < 4; ++i) m.m[i][i] = 1;
    return m;
}

Mat4 RotationAxis(const Vec3& axis, float angle) {
    Vec3 k = Normalize(axis);
    double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    double x = k.x, y = k.y, z = k.z;
    // The column form R of the right-hand turn, stored transposed for row vectors.
    double R[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                      {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                      {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
    Mat4 m = Identity();
    // Swapping the indices gives the row-vector form. A quarter turn about z makes row 0 equal to
    // (0, 1, 0), so (1, 0, 0) goes to (0, 1, 0).
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col) m.m[r][col] = static_cast<float>(R[col][r]);
    return m;
}

Mat4 Multiply(const Mat4& a, const Mat4& b) {
    Mat4 p;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.m[r][k] * b.m[k][c];
            p.m[r][c] = s;
        }
    return p;
}

Mat4 EulerMatrix(const Vec3& degrees) {
    const float k = static_cast<float>(std::numbers::pi / 180.0);
    Mat4 rx = RotationAxis({1, 0, 0}, degrees.x * k);
    Mat4 ry = RotationAxis({0, 1, 0}, degrees.y * k);
    Mat4 rz = RotationAxis({0, 0, 1}, degrees.z * k);
    return Multiply(Multiply(rx, ry), rz);
}

Vec3 EulerOf(const Mat4& m) {
    // m = Rx * Ry * Rz for row vectors; m[0][2] = -sin(y) ... see EulerMatrix.
    const double k = 180.0 / std::numbers::pi;
    double sy = -m.m[0][2];
    // Rounding can leave the element slightly outside -1 to 1, where asin would return NaN.
    sy = std::fmax(-1.0, std::fmin(1.0, sy));
    double ay = std::asin(sy);
    double ax, az;
    // The limit lies at about 89.92 degrees. Beyond it cos(y) is almost zero, and with it both
    // arguments of each atan2 below, so the x and z angles could not be read from them.
    if (std::fabs(sy) < 0.999999) {
        ax = std::atan2(m.m[1][2], m.m[2][2]);
        az = std::atan2(m.m[0][1], m.m[0][0]);
    } else {
        // Gimbal lock: put the whole turn about x.
        az = 0;
        // With z taken as 0, m[1][1] is cos(x) and m[2][1] is -sin(x).
        ax = std::atan2(-m.m[2][1], m.m[1][1]);
    }
    return {static_cast<float>(ax * k), static_cast<float>(ay * k), static_cast<float>(az * k)};
}

}  // namespace VelkMath
