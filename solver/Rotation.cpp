#include "solver/Rotation.h"

#include <cmath>

namespace Module2 {

void TRANS(double rx, double ry, double rz, Matrix3x3& M) {
    const double a = std::sqrt(rx * rx + ry * ry + rz * rz);
    if (a == 0.0) {
        M = Matrix3x3::Identity();
        return;
    }
    const double u1 = rx / a, u2 = ry / a, u3 = rz / a;
    const double c = std::cos(a), s = std::sin(a), t = 1.0 - c;
    double (&m)[3][3] = M.m;
    // The diagonal as u(i)^2 + (the other two squared) c, which keeps the original's rounding.
    m[0][0] = u1 * u1 + (u2 * u2 + u3 * u3) * c;
    m[0][1] = u1 * u2 * t - u3 * s;
    m[0][2] = u1 * u3 * t + u2 * s;
    m[1][0] = u2 * u1 * t + u3 * s;
    m[1][1] = u2 * u2 + (u1 * u1 + u3 * u3) * c;
    m[1][2] = u2 * u3 * t - u1 * s;
    m[2][0] = u3 * u1 * t - u2 * s;
    m[2][1] = u3 * u2 * t + u1 * s;
    m[2][2] = u3 * u3 + (u1 * u1 + u2 * u2) * c;
}

void ROTVEC(const Matrix3x3& M, Values3& v) {
    const double (&m)[3][3] = M.m;
    const double b = (m[0][0] + m[1][1] + m[2][2] - 1.0) * 0.5;  // cosine of the angle
    // The sine from the skew part: the angle from the cosine alone is lost below about 1e-8
    // rad, which the finite differences of the solver's Jacobian step over.
    const double sx = m[2][1] - m[1][2], sy = m[0][2] - m[2][0], sz = m[1][0] - m[0][1];
    const double s = 0.5 * std::sqrt(sx * sx + sy * sy + sz * sz);
    double x = 0.0, y = 0.0, z = 0.0;
    if (b > -1.0) {
        // no rotation when the skew part is 0 (also a trace above 3 by rounding)
        if (s > 0.0) {
            const double f = std::atan2(s, b) * 0.5 / s;
            x = sx * f;
            y = sy * f;
            z = sz * f;
        }
    } else {
        // A half turn: the axis is not recovered, only a model axis by the diagonal's signs.
        constexpr double kHalfTurn = 3.1415926;
        if (m[0][0] > 0.0)
            x = kHalfTurn;
        else if (m[1][1] > 0.0)
            y = kHalfTurn;
        else
            z = kHalfTurn;
    }
    v[1] = x;
    v[2] = y;
    v[3] = z;
}

void TRANIN(double rx, double ry, double rz, Matrix3x3& M, double qx, double qy, double qz,
            int Incremental) {
    if (Incremental == 0) {
        TRANS(rx, ry, rz, M);
        return;
    }
    Matrix3x3 reference, step;
    TRANS(qx, qy, qz, reference);
    TRANS(rx - qx, ry - qy, rz - qz, step);
    XMULT(step, reference, M);
}

namespace {

// C = op(A) x B with op the transpose when TransposeA; the result is built apart so that C may
// be an operand.
template <bool TransposeA>
void Product(const Matrix3x3& A, const Matrix3x3& B, Matrix3x3& C) {
    Matrix3x3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 3; ++k) sum += (TransposeA ? A.m[k][i] : A.m[i][k]) * B.m[k][j];
            r.m[i][j] = sum;
        }
    C = r;
}

template <bool Transpose>
void Apply(const Matrix3x3& M, const Values3& x, Values3& y) {
    const double v[3] = {x[1], x[2], x[3]};
    double r[3];
    for (int i = 0; i < 3; ++i) {
        double sum = 0.0;
        for (int k = 0; k < 3; ++k) sum += (Transpose ? M.m[k][i] : M.m[i][k]) * v[k];
        r[i] = sum;
    }
    y[1] = r[0];
    y[2] = r[1];
    y[3] = r[2];
}

}  // namespace

void XMULT(const Matrix3x3& A, const Matrix3x3& B, Matrix3x3& C) { Product<false>(A, B, C); }
void XTULT(const Matrix3x3& A, const Matrix3x3& B, Matrix3x3& C) { Product<true>(A, B, C); }
void VMULT(const Matrix3x3& M, const Values3& x, Values3& y) { Apply<false>(M, x, y); }
void VTULT(const Matrix3x3& M, const Values3& x, Values3& y) { Apply<true>(M, x, y); }

}  // namespace Module2
