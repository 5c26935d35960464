#pragma once
// Small vector and matrix helpers of the drawing control. Matrices take row vectors: a point p
// becomes p * M, and M(r, c) is m[r][c] counted from 0.
#include <array>

struct Vec3 {
    float x = 0, y = 0, z = 0;
};
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
};
struct Mat4 {
    std::array<std::array<float, 4>, 4> m{};
};

namespace VelkMath {

float Length(const Vec3& v);
float Dot(const Vec3& a, const Vec3& b);
Vec3 Cross(const Vec3& a, const Vec3& b);
Vec3 Subtract(const Vec3& a, const Vec3& b);
// The unit vector of v; the zero vector stays zero.
Vec3 Normalize(const Vec3& v);
// (v, 1) times m.
Vec4 Transform(const Vec3& v, const Mat4& m);
Vec4 Transform(const Vec4& v, const Mat4& m);
Mat4 Identity();
// Turns by angle radians about axis by the right-hand rule (axis need not be of unit length).
Mat4 RotationAxis(const Vec3& axis, float angle);
Mat4 Multiply(const Mat4& a, const Mat4& b);

inline Vec3 Add(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 Scale(const Vec3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 Xyz(const Vec4& v) { return {v.x, v.y, v.z}; }

// Euler angles in degrees, turned about x, then y, then z.
Mat4 EulerMatrix(const Vec3& degrees);
// The angles of EulerMatrix that give the turning part of m.
Vec3 EulerOf(const Mat4& m);

}  // namespace VelkMath
