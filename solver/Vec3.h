#pragma once
// Small fixed-size vectors of the solver, 1-based like the rest of it. Matrix3x3, Values3 and
// Values6 come from solver/PrepState.h; this adds the twelve end loads of an assembly and the
// vector algebra the elements and the iteration share. Nothing here allocates.
#include <cmath>

#include "solver/PrepState.h"

// Twelve end loads of an assembly: 1-3 force and 4-6 moment at end 1, 7-9 and 10-12 at end 2.
using Values12 = FixedArray<double, 1, 12>;

inline Values3 MakeValues3(double x, double y, double z) {
    Values3 v;
    v[1] = x;
    v[2] = y;
    v[3] = z;
    return v;
}

inline double Dot(const Values3& a, const Values3& b) { return a[1] * b[1] + a[2] * b[2] + a[3] * b[3]; }

inline Values3 Cross(const Values3& a, const Values3& b) {
    return MakeValues3(a[2] * b[3] - a[3] * b[2], a[3] * b[1] - a[1] * b[3], a[1] * b[2] - a[2] * b[1]);
}

inline double Norm(const Values3& a) { return std::sqrt(Dot(a, a)); }

// Column j (1..3) of a matrix as a vector, and the reverse.
inline Values3 Column(const Matrix3x3& m, int j) { return MakeValues3(m(1, j), m(2, j), m(3, j)); }
inline void SetColumn(Matrix3x3& m, int j, const Values3& v) {
    m(1, j) = v[1];
    m(2, j) = v[2];
    m(3, j) = v[3];
}
